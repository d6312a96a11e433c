#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "persist/DateTime.h"

namespace qw {

// Times and dates as the interface shows them.
class TextHelper {
public:
    // "m:ss.t" from a minute up, else "s.t" (+ "s" with units); without
    // decimals "m:ss" or "s" (+ "s"), any started tenth counting as a second.
    // Negative times count as 0.
    static std::string FormatTime(float seconds, bool noDecimals, bool showUnits);
    // Joins the parts (GCC 12 warns wrongly about "literal" + std::string).
    static std::string Cat(std::initializer_list<std::string_view> parts);
    // Today (the game's current date) as the abbreviated month of the current
    // language, a space and the day of the month.
    static std::string GetDate();
    static std::string FormatDate(const DateTime& date, const std::string& translation);
};

}  // namespace qw
