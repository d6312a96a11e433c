#pragma once

#include <functional>
#include <string>
#include <unordered_set>

namespace qw {

// What the saved record needs from managers built on top of it. The managers
// assign these when they start; an unset one is simply done without.
class DataStoreLinks {
public:
    // Every level key of the level catalogue. Unset, the purge keeps everything.
    static std::function<std::unordered_set<std::string>()> LevelKeys;
    // Achievement progress held outside the record, forgotten by a reset.
    static std::function<void()> ClearAchievementProgress;
    // The level manager's current level number, set to 0 by a reset.
    static std::function<void()> ResetLevelNumber;
    // A one-button "Ok" message for the player. Unset, the message goes to
    // the trace as a "dialog" event.
    static std::function<void(const std::string&)> ShowMessage;

    static void Message(const std::string& text);
};

}  // namespace qw
