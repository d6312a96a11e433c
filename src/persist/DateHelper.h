#pragma once

#include <string>

#include "persist/DateTime.h"

namespace qw {

// The game's one source of the current date: the local clock, unless an
// override (the developer date text or --date) names another day.
class DateHelper {
public:
    static DateTime GetCurrentDateTime();
    // An empty text clears the override; a text that is not a date is refused.
    static bool SetOverride(const std::string& text);
    static const std::string& Override() { return s_override; }

private:
    static std::string s_override;
};

}  // namespace qw
