/*
 * Holds the process-wide callbacks through which the saved record reaches managers above it. They
 * start empty, so a caller has to test one before calling it.
 */
#include "persist/DataStoreLinks.h"

#include "engine/Trace.h"

namespace qw {

std::function<std::unordered_set<std::string>()> DataStoreLinks::LevelKeys;
std::function<void()> DataStoreLinks::ClearAchievementProgress;
std::function<void()> DataStoreLinks::ResetLevelNumber;
std::function<void(const std::string&)> DataStoreLinks::ShowMessage;

void DataStoreLinks::Message(const std::string& text) {
    if (ShowMessage) {
        ShowMessage(text);
        return;
    }
    Trace::Emit("dialog", {{"text", text}});
}

}  // namespace qw
