/*
 * Pins down the level catalogue: the keys and section lists of chosen levels, goal figures, key
 * strings per game mode and the daily seed, all read through LevelCatalogue's static functions.
 * The last test instead parses a small table of its own through CatalogueTables::FromData and
 * breaks it one way at a time. Tests that depend on the day set DateHelper's override and reset it
 * when they finish, because that override is shared beyond a single test.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/DataReader.h"
#include "level/LevelCatalogue.h"
#include "persist/DateHelper.h"

namespace qw {
namespace {

TEST(Catalogue, RowsThatSavedProgressDependsOn) {
    const struct {
        // The number is the row's position in Levels(), while the key is stored in the row and
        // follows no such order: row 6 has key 4 and row 7 has key 1001. Moving a level must
        // therefore take its key along.
        int number, key;
        std::vector<int> sections;
        float time;
        int jumps;
    } rows[] = {
        {0, 1, {41}, 12, 5},
        {1, 1002, {100}, 20, 4},
        {4, 37, {124}, 25, 8},
        {6, 4, {47, 44, 46}, 20, 9},
        {7, 1001, {47, 45, 46}, 25, 9},
        {24, 19, {47, 83, 79, 80, 84, 46}, 50, 15},
        {25, 20, {47, 85, 79, 86, 79, 87, 46}, 40, 18},
        {37, 34, {118, 46}, 20, 8},
        {44, 43, {47, 133, 79, 134, 46}, 45, 12},
    };
    for (const auto& r : rows) {
        const LevelInfo& level = LevelCatalogue::Levels()[static_cast<size_t>(r.number)];
        EXPECT_EQ(level.Key, r.key) << r.number;
        EXPECT_EQ(level.Sections, r.sections) << r.number;
        EXPECT_EQ(level.Time, r.time) << r.number;
        EXPECT_EQ(level.Jumps, r.jumps) << r.number;
    }
    // A set drops duplicates, so two levels sharing a key would leave fewer than 45.
    EXPECT_EQ(LevelCatalogue::GetAllLevelKeysAsSet().size(), 45u) << "keys must be unique";
}

TEST(Catalogue, SectionGoalsSumToTheGeneratedGoals) {
    // Section 24's share of time differs from its jumps: a swapped column
    // would show here.
    float time = 0;
    int jumps = 0;
    // Section ids index Sections() directly, and the goals of a run of sections are plain sums of
    // their rows.
    for (int id : {47, 59, 61, 60, 46}) {
        time += LevelCatalogue::Sections()[static_cast<size_t>(id)].Time;
        jumps += LevelCatalogue::Sections()[static_cast<size_t>(id)].Jumps;
    }
    EXPECT_EQ(time, 51.0f);
    EXPECT_EQ(jumps, 12);
    EXPECT_EQ(LevelCatalogue::Sections()[24].Time, 14.0f);
    EXPECT_EQ(LevelCatalogue::Sections()[24].Jumps, 6);
    EXPECT_EQ(LevelCatalogue::Sections()[147].Time, 12.0f);
    EXPECT_EQ(LevelCatalogue::Sections()[147].Jumps, 4);
}

TEST(Catalogue, KeysPerMode) {
    // Fatal, since without a fixed date the daily keys below would depend on the day the test
    // runs.
    ASSERT_TRUE(DateHelper::SetOverride("2024-03-17 23:30"));
    const struct {
        // Levels are numbered 0 to 44, so 45 and -1 lie just outside and give no key in Normal
        // mode. The daily, sandbox and debug keys do not need a valid number: -1 works for the
        // daily challenge and for debug.
        int number;
        GameMode mode;
        std::string key;
    } cases[] = {
        {1, GameMode::Normal, "1002"},   {7, GameMode::Normal, "1001"},  {44, GameMode::Normal, "43"},
        {45, GameMode::Normal, ""},      {-1, GameMode::Normal, ""},     {-1, GameMode::DailyChallenge, "2024-03-17"},
        {3, GameMode::Sandbox, "Sandbox"}, {-1, GameMode::Debug, "Debug"},
        // Without a game-flow manager the current mode counts as Normal.
        {4, GameMode::None, "37"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelCatalogue::GetLevelKey(c.number, c.mode), c.key) << c.number << " " << GameModeName(c.mode);
    }
    EXPECT_TRUE(LevelCatalogue::IsDailyKey("2024-03-17"));
    EXPECT_FALSE(LevelCatalogue::IsDailyKey("1002"));
    EXPECT_EQ(LevelCatalogue::GetDailyLevelKey(1.0), "2024-03-18");
    // Seventeen days before 17 March is the day before 1 March, which in the leap year 2024 is the
    // 29th of February.
    EXPECT_EQ(LevelCatalogue::GetDailyLevelKey(-17.0), "2024-02-29");
    // Half a day on from half past eleven at night is the next day.
    EXPECT_EQ(LevelCatalogue::GetDailyLevelKey(0.5), "2024-03-18");
    EXPECT_EQ(LevelCatalogue::GetCollectableId("1002", "5"), "1002-5");
    DateHelper::SetOverride("");
}

TEST(Catalogue, DailySeedIsYearTimes365PlusDayOfYear) {
    const struct {
        const char* date;
        // 1 March is day 60 in 2027 (31 + 28 + 1) and day 61 in the leap year 2024. The last day
        // of 2024 is day 366, and 2024 * 365 + 366 equals 2025 * 365 + 1.
        int seed;
    } cases[] = {
        {"2027-03-01", 2027 * 365 + 60},
        {"2024-03-01", 2024 * 365 + 61},
        // The last day of a leap year and the first of the next share a seed.
        {"2024-12-31", 2025 * 365 + 1},
        {"2025-01-01", 2025 * 365 + 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DateHelper::SetOverride(c.date));
        EXPECT_EQ(LevelCatalogue::DailySeed(), c.seed) << c.date;
    }
    DateHelper::SetOverride("");
}

// A catalogue of two levels over three sections, broken one way per case.
TEST(Catalogue, ABrokenFileIsRefusedNamingTheRow) {
    // The three sections make 0 to 2 the valid section ids. Each case edits a fresh parse of this
    // text, so the errors cannot add up.
    const char* good =
        R"({"Levels": [{"Key": 1, "Sections": [0, 2], "Time": 10, "Jumps": 3},
                       {"Key": 7, "Sections": [1], "Time": 5.5, "Jumps": 2}],
            "Sections": [{"Time": 1, "Jumps": 1}, {"Time": 2, "Jumps": 0}, {"Time": 0.5, "Jumps": 4}],
            "Sandbox": [{"Key": 1, "Sections": [0], "Time": 0, "Jumps": 0}]})";
    const struct {
        const char* pointer;
        // JSON text, parsed before use: "2" is a number, while "\"2\"" is a string and so has the
        // wrong type for a count.
        const char* value;
        const char* message;
    } cases[] = {
        {"/Levels/1/Key", "1", "cat.Levels[1].Key: 1 is used by an earlier level"},
        {"/Levels/0/Sections/1", "3", "cat.Levels[0].Sections: section 3 does not exist (0 to 2)"},
        {"/Levels/0/Sections", "[]", "cat.Levels[0].Sections: a level needs at least one section"},
        {"/Levels/0/Sections", "[0, 1.5]", "cat.Levels[0].Sections: expected a list of whole numbers"},
        {"/Levels/1/Time", "-1", "cat.Levels[1].Time: must not be negative"},
        {"/Levels/1/Jumps", "\"2\"", "cat.Levels[1].Jumps: expected a whole number"},
        {"/Levels/1/Goal", "2", "cat.Levels[1].Goal: unknown field"},
        {"/Levels", "[]", "cat.Levels: expected 2 rows, found 0"},
        {"/Sections/2/Jumps", "-4", "cat.Sections[2].Jumps: must not be negative"},
        {"/Sections", "[]", "cat.Sections: expected 3 rows, found 0"},
        {"/Sandbox/0/Key", "0", "cat.Sandbox[0].Key: must be greater than 0"},
    };
    for (const auto& c : cases) {
        nlohmann::json data = nlohmann::json::parse(good);
        // Replaces the value at the pointer or adds it when absent, as with "/Levels/1/Goal",
        // which becomes an unknown field.
        data[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
        DataReader reader(data, "cat");
        try {
            // The 2 and 3 are the numbers of level and section rows required, which is why an
            // emptied list reports "expected 2 rows" or "expected 3 rows".
            CatalogueTables::FromData(reader, 2, 3);
            // Reached only if nothing was thrown. This failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.pointer << " = " << c.value << " was accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const nlohmann::json data = nlohmann::json::parse(good);
    DataReader reader(data, "cat");
    // The unedited table must be accepted, which shows that the refusals above come from the
    // edits. Its sandbox row reuses key 1, so keys need to be unique among the levels only.
    const CatalogueTables tables = CatalogueTables::FromData(reader, 2, 3);
    EXPECT_EQ(tables.Levels[1].Key, 7);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(tables.Levels[0].Sections, (std::vector<int>{0, 2}));
    EXPECT_EQ(tables.Levels[1].Time, 5.5f);
    EXPECT_EQ(tables.Sections[2].Time, 0.5f);
    EXPECT_EQ(tables.Sections[2].Jumps, 4);
}

}  // namespace
}  // namespace qw
