/*
 * Answers what the date is now, from a stored override text if there is one and otherwise from the
 * local clock.
 */
#include "persist/DateHelper.h"

#include <ctime>

#include "engine/Logger.h"

namespace qw {

std::string DateHelper::s_override;

bool DateHelper::SetOverride(const std::string& text) {
    // A refused text leaves the earlier override in force.
    if (!text.empty() && !DateTime::Parse(text)) {
        Logger::LogError("Date override '" + text + "' is not a date (yyyy-MM-dd)");
        return false;
    }
    s_override = text;
    return true;
}

DateTime DateHelper::GetCurrentDateTime() {
    if (!s_override.empty()) {
        if (auto parsed = DateTime::Parse(s_override)) {
            return *parsed;
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 2 become March 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace qw
