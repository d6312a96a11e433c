#pragma once

#include <optional>
#include <string>

namespace qw {

// A calendar date and time of day (proleptic Gregorian, no time zone).
struct DateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // Day of the year, counting from 1 on 1 January.
    int DayOfYear() const;
    DateTime AddDays(int days) const;
    // "yyyy-MM-dd"
    std::string ToDateString() const;

    // "yyyy-MM-dd", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" (a 'T' may
    // stand for the space); nothing when the text is not a real date.
    static std::optional<DateTime> Parse(const std::string& text);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    bool operator==(const DateTime&) const = default;
};

}  // namespace qw
