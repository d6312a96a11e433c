/*
 * Runs daily levels through the level manager, from a date to sections in the scene. SetUp writes
 * a small pool of sections and lists their ids; Generate sets the date, derives the daily seed
 * from it and builds the level. The tests then read the section ids, the spawn point and the
 * recorded events. Date override and seed are static state, so they have to be set in that order
 * before each build.
 */
#include "LevelFixture.h"

#include <set>

namespace qw::test {
namespace {

// A pool on disk: two starts, two ends and middles of every kind.
class DailyLevel : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        flow->Mode = GameMode::DailyChallenge;
        // Cleared before the ids are added, so that ids already in the list cannot be chosen; the
        // tests count on 1 and 2 as starts and 3 and 4 as ends.
        levels->LevelList.Ids.clear();  // the test's own pool
        Section(1, {{T::TOPLEFT, {-7, 20}}, {T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
        Section(2, {{T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
        Section(3, {{T::BOTTOMLEFT, {-7, 0}}, {T::BOTTOMRIGHT, {7, 0}}}, {{{0, 1}, 0}});
        Section(4, {{T::BOTTOMLEFT, {-7, 0}}, {T::BOTTOMRIGHT, {7, 0}}}, {{{0, 1}, 0}});
        for (int i = 0; i < 6; ++i) {
            Section(10 + i, {{T::BOTTOMLEFT, {-7, 0}}, {T::TOPLEFT, {-7, 20}}, {T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
            Section(20 + i, {{T::BOTTOMRIGHT, {7, 0}}, {T::TOPLEFT, {-7, 20}}, {T::TOPRIGHT, {7, 20}}}, {{{0, 1}, 0}});
            levels->LevelList.Ids.push_back(10 + i);
            levels->LevelList.Ids.push_back(20 + i);
        }
        WriteSections();
        for (int id : {1, 2, 3, 4}) levels->LevelList.Ids.push_back(id);
    }
    std::vector<int> Generate(const char* date, int length) {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The
        // date must be set first, since DailySeed on the next line follows it.
        EXPECT_TRUE(DateHelper::SetOverride(date));
        LevelManager::s_dailySeed = LevelCatalogue::DailySeed();
        levels->GenerateLevel(length, true);
        return levels->LevelSectionIds();
    }
};

TEST_F(DailyLevel, LengthsAndTheirSections) {
    const struct {
        int length;
        size_t sections;
    } cases[] = {{2, 2}, {5, 5}, {8, 8}};
    for (const auto& c : cases) {
        const auto ids = Generate("2027-03-01", c.length);
        ASSERT_EQ(ids.size(), c.sections) << c.length;
        EXPECT_TRUE(ids.front() == 1 || ids.front() == 2);
        EXPECT_TRUE(ids.back() == 3 || ids.back() == 4);
        EXPECT_EQ(levels->LevelSections().size(), c.sections) << "every chosen section is in the scene";
        EXPECT_EQ(LevelManager::CurrentLevelNumber(), -1);
        EXPECT_NE(players->Player(), nullptr);
    }
    const auto loads = Events("load");
    // One load event for each of the three cases, so index 2 is the last build.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[2]["key"], "2027-03-01");
    EXPECT_EQ(loads[2]["mode"], "DailyChallenge");
}

TEST_F(DailyLevel, RetryingRebuildsTheSameLevel) {
    const auto first = Generate("2027-03-01", 5);
    levels->SetSpawnPointId(2);
    // The argument decides about the save point: false keeps spawn point 2, true puts it back to
    // 0. The sections stay the same either way.
    levels->RetryLevel(false);
    EXPECT_EQ(levels->LevelSectionIds(), first);
    EXPECT_EQ(levels->SpawnPointId(), 2) << "a retry keeps the save point";
    levels->RetryLevel(true);
    EXPECT_EQ(levels->LevelSectionIds(), first);
    EXPECT_EQ(levels->SpawnPointId(), 0);

    std::vector<std::string> logged;
    for (const auto& e : Events("log")) {
        const std::string message = e["message"];
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (message.rfind("Random level: ", 0) == 0) logged.push_back(message);
    }
    // One message from Generate and one from each of the two retries.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], logged[2]);
}

TEST_F(DailyLevel, TheSeedFollowsTheDate) {
    // 31 December of a leap year and 1 January after it share a seed.
    EXPECT_EQ(Generate("2024-12-31", 5), Generate("2025-01-01", 5));
    std::set<std::vector<int>> levelsOfTheWeek;
    for (const char* date : {"2027-03-01", "2027-03-02", "2027-03-03", "2027-03-04", "2027-03-05"}) {
        levelsOfTheWeek.insert(Generate(date, 5));
    }
    // Two dates may pick the same level by chance, so two distinct levels among the five days are
    // enough.
    EXPECT_GT(levelsOfTheWeek.size(), 1u);
}

}  // namespace
}  // namespace qw::test
