/*
 * Does calendar arithmetic by turning dates into day numbers and back, and reads and writes dates
 * as text. The two conversions are inverses and must keep the same epoch offset and the same year
 * starting in March.
 */
#include "persist/DateTime.h"

#include <cstdio>

namespace qw {

namespace {
// Days since 1970-01-01 for a civil date (Howard Hinnant's algorithm).
long DaysFromCivil(int y, int m, int d) {
    // January and February count with the year before, which puts the leap day at the very end of
    // the shifted year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days. For 1970-01-01 the era is 4 and doe 135080, giving
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 is January and 11 February; both belong to the next
    // calendar year, added back below.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// For 1 March this gives 61 in 2024 and 60 in 2023.
int DateTime::DayOfYear() const { return static_cast<int>(DaysFromCivil(Year, Month, Day) - DaysFromCivil(Year, 1, 1)) + 1; }

DateTime DateTime::AddDays(int days) const {
    DateTime out = *this;
    // The time of day is kept, and negative days go back: 2024-03-01 less 1 is 2024-02-29.
    CivilFromDays(DaysFromCivil(Year, Month, Day) + days, out.Year, out.Month, out.Day);
    return out;
}

std::string DateTime::ToDateString() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", Year, Month, Day);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    DateTime dt;
    int used = 0;
    // %n stores how many characters were read and stays out of the returned count; used must be
    // 10, so "2024-03-5 " with its one-digit day fails.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &dt.Year, &dt.Month, &dt.Day, &used) != 3 || used != 10) {
        return std::nullopt;
    }
    if (text.size() > 10) {
        const char sep = text[10];
        if (sep != ' ' && sep != 'T') {
            return std::nullopt;
        }
        const char* time = text.c_str() + 11;
        const size_t rest = text.size() - 11;
        int n = 0;
        const bool minutes = rest == 5 && std::sscanf(time, "%2d:%2d%n", &dt.Hour, &dt.Minute, &n) == 2 && n == 5;
        const bool seconds =
            rest == 8 && std::sscanf(time, "%2d:%2d:%2d%n", &dt.Hour, &dt.Minute, &dt.Second, &n) == 3 && n == 8;
        if (!minutes && !seconds) {
            return std::nullopt;
        }
    }
    // The fields have only been read as numbers so far; this turns away dates such as 2023-02-29.
    if (dt.Month < 1 || dt.Month > 12 || dt.Day < 1 || dt.Day > DaysInMonth(dt.Year, dt.Month) || dt.Hour < 0 ||
        dt.Hour > 23 || dt.Minute < 0 || dt.Minute > 59 || dt.Second < 0 || dt.Second > 59) {
        return std::nullopt;
    }
    return dt;
}

}  // namespace qw
