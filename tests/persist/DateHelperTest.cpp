/*
 * Checks date arithmetic, strict parsing and the override that replaces the current date. Parse
 * gives an empty result for bad text, so the tests look at it before using the date.
 */
#include <gtest/gtest.h>

#include "persist/DateHelper.h"

namespace qw {
namespace {

TEST(DateTimeTest, DayOfYearAcrossLeapYears) {
    struct Case {
        const char* date;
        int dayOfYear;
    };
    // 1 March is day 31 + 28 + 1 = 60, or 61 in a leap year. 2100 is no leap year although 4
    // divides it; 2000 is one because 400 does.
    const Case cases[] = {{"2027-01-01", 1}, {"2027-03-01", 60}, {"2028-03-01", 61},
                          {"2028-12-31", 366}, {"2100-03-01", 60}, {"2000-12-31", 366}};
    for (const Case& c : cases) {
        auto d = DateTime::Parse(c.date);
        ASSERT_TRUE(d) << c.date;
        EXPECT_EQ(d->DayOfYear(), c.dayOfYear) << c.date;
        EXPECT_EQ(d->ToDateString(), c.date);
    }
}

TEST(DateTimeTest, AddDaysCrossesMonthAndYearEnds) {
    EXPECT_EQ(DateTime::Parse("2028-02-28")->AddDays(1).ToDateString(), "2028-02-29");
    EXPECT_EQ(DateTime::Parse("2027-12-31")->AddDays(1).ToDateString(), "2028-01-01");
    EXPECT_EQ(DateTime::Parse("2027-01-01")->AddDays(-1).ToDateString(), "2026-12-31");
}

TEST(DateTimeTest, ParseRefusesWhatIsNotADate) {
    // Fields need their full width, a time needs at least hours and minutes, and nothing may
    // follow. Seconds can be left out.
    for (const char* bad : {"", "2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027-01-01x", "2027-01-01 25:00:00",
                            "2027-01-01 10:00:05xyz", "2027-01-01 10", "2027-01-01_10:00", "2027/01/01"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
    EXPECT_TRUE(DateTime::Parse("2027-01-01 10:00:05"));
    EXPECT_EQ(DateTime::Parse("2027-01-01 10:07")->Minute, 7);
    EXPECT_TRUE(DateTime::Parse("2027-01-01T10:00:05"));
}

TEST(DateHelperTest, OverrideReplacesTheClockUntilCleared) {
    ASSERT_TRUE(DateHelper::SetOverride("2027-03-01"));
    EXPECT_EQ(DateHelper::GetCurrentDateTime().ToDateString(), "2027-03-01");
    // Refused text leaves the earlier override in force.
    EXPECT_FALSE(DateHelper::SetOverride("tomorrow"));
    EXPECT_EQ(DateHelper::GetCurrentDateTime().ToDateString(), "2027-03-01");
    ASSERT_TRUE(DateHelper::SetOverride(""));
    EXPECT_NE(DateHelper::GetCurrentDateTime().Year, 0);
}

}  // namespace
}  // namespace qw
