/*
 * Checks how seconds and dates become text, each through a table of inputs and expected strings,
 * with the date test running over the shipped texts and data that its fixture sets up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextFixture.h"
#include "ui/TextHelper.h"

namespace qw {
namespace {

TEST(TextHelperTest, FormatTime) {
    struct Case {
        float seconds;
        bool noDecimals;
        bool showUnits;
        const char* text;
    };
    // Rounding comes before the split into minutes, so 59.96 gives 1:00.0 and not 60.0. Without
    // decimals the results fit rounding to a tenth and then up: 4.04 becomes 4.0 and shows 4,
    // while 4.06 becomes 4.1 and shows 5. The unit appears only below a minute, and negative times
    // show as zero.
    const std::vector<Case> cases = {
        {4.96f, false, true, "5.0s"},
        {59.96f, false, false, "1:00.0"},
        {0.3f, true, true, "1s"},
        {-2.0f, false, true, "0.0s"},
        {65.34f, false, true, "1:05.3"},
        {5.34f, false, true, "5.3s"},
        {5.34f, false, false, "5.3"},
        {0.25f, false, true, "0.2s"},  // halves go to the even tenth
        {0.35f, false, true, "0.4s"},
        {4.04f, true, true, "4s"},
        {4.05f, true, true, "4s"},
        {4.06f, true, true, "5s"},
        {5.0f, true, true, "5s"},
        {5.0f, true, false, "5"},
        {59.7f, true, true, "1:00"},
        {125.0f, true, false, "2:05"},
        {0.0f, true, true, "0s"},
        {-1.0f, true, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " noDecimals " << c.noDecimals << " units " << c.showUnits);
        EXPECT_EQ(TextHelper::FormatTime(c.seconds, c.noDecimals, c.showUnits), c.text);
    }
}

using TextDateTest = TextFixture;

TEST_F(TextDateTest, DateInTheLanguageOfTheTranslation) {
    struct Case {
        const char* translation;
        const char* text;
    };
    const DateTime date{2026, 3, 7};
    const std::vector<Case> cases = {
        {"English", "Mar 7"},
        {"German", "März 7"},
        {"Japanese", "3\u6708 7"},
        {"Klingon", "Mar 7"},  // no culture of its own: English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        // The translation is passed by name, so the date follows the argument while English stays
        // loaded throughout.
        EXPECT_EQ(TextHelper::FormatDate(date, c.translation), c.text);
    }
}

}  // namespace
}  // namespace qw
