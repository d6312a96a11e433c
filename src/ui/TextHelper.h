#pragma once

#include <string>

#include "persist/DateTime.h"

namespace qw {

// Times and dates as the interface shows them.
class TextHelper {
public:
    // "m:ss.t" from a minute up, else "s.t" (+ "s" with units); without
    // decimals "m:ss" or "s" (+ "s"), any started tenth counting as a second.
    // Negative times count as 0.
    static std::string FormatTime(float seconds, bool noDecimals, bool showUnits);
    // Today (the game's current date) as the abbreviated month of the current
    // language, a space and the day of the month.
    static std::string GetDate();
    static std::string FormatDate(const DateTime& date, const std::string& translation);
};

}  // namespace qw
