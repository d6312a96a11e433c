/*
 * Checks how the results of play become stored progress: completion flags, stars, best times and
 * jumps, heights, totals and collectables. The tests set the game mode and level number, write
 * through the fixture's managers or LevelProgress's static calls, then read the result back from
 * the DataStore or through the getters. Level numbers and store keys differ: level 0 is "1", level
 * 1 is "1002", level 2 is "3" and level 7 is "1001". Mode and number choose the store and the key,
 * so they must be set before a write that depends on them.
 */
#include "LevelFixture.h"

#include "level/LevelCompletion.h"
#include "level/LevelMetadataList.h"
#include "level/LevelProgress.h"

namespace qw::test {
namespace {

class Progress : public LevelFixture {
protected:
    DataStore& Store() { return *DataStore::Instance(); }
};

// Stored flags gather the bits of the runs so far, while the current completion is that of the
// last run alone. The first run gives 3 (1 solved, 2 time), the second gives 5 (1 solved, 4
// jumps), so 3 | 5 = 7 is stored, and the third gives 1, which leaves 7 as it is.
TEST_F(Progress, CompletionFlagsOnlyGainBits) {
    LevelManager::SetLevelNumber(1);  // key 1002: time goal 20, jump goal 4
    const struct {
        float time;
        int jumps;
        int completion, stored, stars;
    } runs[] = {
        {19.9f, 5, 3, 3, 2},  // time star only
        {21.0f, 4, 5, 7, 3},  // jump star only; no single run met both
        {25.0f, 9, 1, 7, 3},  // a slow run takes nothing away
    };
    for (const auto& run : runs) {
        // GetLevelComplete takes the outcomes of the comparisons, not the raw time and jumps: 19.9
        // s against 20 and 5 jumps against 4 arrive as true and false, and with the solved flag
        // make 1 | 2 = 3.
        const int completion = levels->GetLevelComplete(true, 20.0f >= run.time, 4 >= run.jumps);
        EXPECT_EQ(completion, run.completion);
        levels->SetLevelCompletion(completion);
        EXPECT_EQ(levels->CurrentLevelCompletion(), run.completion);
        EXPECT_EQ(levels->GetLevelCompletion(), run.stored);
        EXPECT_EQ(*Store().LevelsSolved.Find("1002"), run.stored);
        EXPECT_EQ(LevelProgress::GetLevelStars(levels->GetLevelCompletion()), run.stars);
    }
    // Another level, by number.
    levels->SetLevelCompletion(7, LevelCompletion::ShapeSolved);
    EXPECT_EQ(*Store().LevelsSolved.Find("1001"), LevelCompletion::ShapeSolved);
    EXPECT_EQ(levels->GetLevelCompletion(7), LevelCompletion::ShapeSolved);
    EXPECT_EQ(levels->GetLevelCompletion(1), 7);
    // 45 is outside the catalogue, and reading it gives 0 rather than an error.
    EXPECT_EQ(levels->GetLevelCompletion(45), 0);
    // Equal to a goal meets it.
    EXPECT_EQ(levels->GetLevelComplete(true, 20.0f >= 20.0f, 4 >= 4), LevelCompletion::Complete);
}

TEST_F(Progress, DailyFlagsGoToTheChallengeStore) {
    // The daily key is the current date, so the date is pinned first; without the override the
    // entry would land under the day the test runs.
    ASSERT_TRUE(DateHelper::SetOverride("2024-03-17"));
    flow->Mode = GameMode::DailyChallenge;
    LevelManager::SetLevelNumber(-1);
    levels->SetLevelCompletion(LevelCompletion::Solved | LevelCompletion::TimeSolved);
    EXPECT_EQ(*Store().ChallengesSolved.Find("2024-03-17"), 3);
    EXPECT_TRUE(Store().LevelsSolved.Empty());
    EXPECT_EQ(levels->GetLevelCompletion(), 0) << "completion reads the level store only";

    // A number outside the catalogue has no key: only the last completion is kept.
    flow->Mode = GameMode::Normal;
    LevelManager::SetLevelNumber(45);
    levels->SetLevelCompletion(LevelCompletion::Complete);
    EXPECT_EQ(levels->CurrentLevelCompletion(), LevelCompletion::Complete);
    EXPECT_TRUE(Store().LevelsSolved.Empty());
    EXPECT_EQ(levels->GetLevelCompletion(), 0);
}

// A level with no entry reads as 0, yet that 0 must not count as the best so far, or 19.9 s could
// never beat it. Time and jumps improve independently: the second run takes 19.5 s but leaves 7
// jumps, the third takes 5 jumps but leaves 19.5 s.
TEST_F(Progress, BestsOnlyImprove) {
    LevelManager::SetLevelNumber(0);  // key 1
    const struct {
        float time;
        int jumps;
        float bestTime;
        int bestJumps;
    } runs[] = {{19.9f, 7, 19.9f, 7}, {19.5f, 8, 19.5f, 7}, {20.1f, 5, 19.5f, 5}, {19.5f, 5, 19.5f, 5}};
    for (const auto& run : runs) {
        levels->SetMinTime(run.time);
        levels->SetMinJumps(run.jumps);
        EXPECT_EQ(levels->GetMinTime("1"), run.bestTime);
        EXPECT_EQ(levels->GetMinJumpCount("1"), run.bestJumps);
    }
    EXPECT_FALSE(LevelProgress::SetMinTime("1", 19.5f)) << "an equal time is no new best";
    // An empty key is refused on writing, and reading it below gives 0.
    EXPECT_FALSE(LevelProgress::SetMinJumps("", 1));
    EXPECT_EQ(levels->GetMinTime("2"), 0.0f);
    EXPECT_EQ(levels->GetMinJumpCount(""), 0);
}

TEST_F(Progress, HeightsGoToTheModesStoreAndAddUp) {
    const struct {
        GameMode mode;
        std::string key;
        float height;
    } writes[] = {
        {GameMode::Normal, "1002", 100.0f},     {GameMode::Normal, "1002", 120.4f},
        {GameMode::Normal, "1002", 90.0f},      // lower: kept at 120.4
        {GameMode::DailyChallenge, "2027-03-01", 37.6f},
        {GameMode::Sandbox, "Sandbox", 500.0f},  // not stored
        {GameMode::Debug, "Debug", 500.0f},      // not stored
        {GameMode::Normal, "", 500.0f},          // no key
    };
    for (const auto& w : writes) {
        // The mode decides where a height goes, so it has to change before the call. It is left at
        // Normal after the last row, and the daily height is still found under its date below.
        flow->Mode = w.mode;
        LevelProgress::SetLevelMaxHeight(w.key, w.height);
    }
    EXPECT_EQ(LevelProgress::GetLevelMaxHeight("1002"), 120.4f);
    EXPECT_EQ(LevelProgress::GetLevelMaxHeight("2027-03-01"), 37.6f);
    EXPECT_EQ(LevelProgress::GetLevelMaxHeight("Sandbox"), 0.0f);
    // The total spans level and daily heights: 120.4 + 37.6 = 158. The three writes of 500 add
    // nothing.
    EXPECT_EQ(LevelProgress::GetTotalHeight(), 158);
}

// Totals that end on a half go to the even neighbour: 20.5 m is 20, 21.5 s is 22.
TEST_F(Progress, TotalsRoundHalvesToEven) {
    // 10.25 is exact in binary, so two of them make exactly 20.5. Both totals are needed: rounding
    // halves up would turn 20.5 into 21, and cutting off the fraction would turn 21.5 into 21.
    // Rounding each height before adding would also give 21 in the second case.
    flow->Mode = GameMode::Normal;
    LevelProgress::SetLevelMaxHeight("1", 10.25f);
    LevelProgress::SetLevelMaxHeight("1002", 10.25f);
    EXPECT_EQ(LevelProgress::GetTotalHeight(), 20);
    LevelProgress::SetLevelMaxHeight("3", 1.0f);
    EXPECT_EQ(LevelProgress::GetTotalHeight(), 22);
    Store().LevelsMinTime.Add("1", 10.25f);
    Store().LevelsMinTime.Add("1002", 10.25f);
    EXPECT_EQ(LevelProgress::GetTotalTime(0, 1), 20);
    Store().LevelsMinTime.Add("3", 1.0f);
    EXPECT_EQ(LevelProgress::GetTotalTime(0, 2), 22);
}

TEST_F(Progress, StarsTutorialAndTotals) {
    // Each set bit is a star, whichever bit it is: 5 is 4 + 1 and gives two, and 2 gives one
    // although the solved bit is missing.
    const struct {
        int completion, stars;
    } stars[] = {{0, 0}, {1, 1}, {2, 1}, {5, 2}, {6, 2}, {7, 3}};
    for (const auto& s : stars) {
        EXPECT_EQ(LevelProgress::GetLevelStars(s.completion), s.stars) << s.completion;
    }

    EXPECT_FALSE(LevelProgress::HasCompletedTutorial());
    Store().LevelsSolved.Add("1", 1);     // level 0
    Store().LevelsSolved.Add("1002", 7);  // level 1
    EXPECT_FALSE(levels->HasCompletedTutorial());
    Store().LevelsSolved.Add("3", 5);     // level 2
    EXPECT_TRUE(levels->HasCompletedTutorial());
    // Both ends of the range count: (0, 2) needs level 2 as well, and (0, 3) fails because level 3
    // has no entry yet.
    EXPECT_TRUE(LevelProgress::HasCompletedLevels(0, 2));
    EXPECT_FALSE(LevelProgress::HasCompletedLevels(0, 3));
    EXPECT_TRUE(LevelProgress::IsTutorialLevel(2));
    EXPECT_FALSE(LevelProgress::IsTutorialLevel(3));

    Store().LevelsSolved.Add("999", 7);  // not a catalogue key
    Store().LevelsSolved.Add("2", 0);    // level 3, never solved
    // The store now holds five entries, of which 4 are counted. The stars come from levels 0 to 2
    // alone; the 7 under "999" would have added three more.
    EXPECT_EQ(LevelProgress::GetSolvedCount(), 4);
    EXPECT_EQ(LevelProgress::GetTotalStarsEarned(), 1 + 3 + 2);

    Store().LevelsMinTime.Add("1", 10.3f);
    Store().LevelsMinTime.Add("1002", 12.4f);
    Store().LevelsMinJumps.Add("1", 4);
    Store().LevelsMinJumps.Add("3", 6);
    // A level with no record adds nothing: level 2 has no time, so the sum is 10.3 + 12.4. The
    // range (1, 1) is level 1 alone, 12.4 rounded to 12.
    EXPECT_EQ(LevelProgress::GetTotalTime(0, 2), 23);  // 22.7 rounded
    EXPECT_EQ(LevelProgress::GetTotalTime(1, 1), 12);
    EXPECT_EQ(LevelProgress::GetTotalJumps(0, 44), 10);
}

TEST_F(Progress, TheFirstFramePurgesLevelsTheCatalogueNoLongerHas) {
    Store().LevelsSolved.Add("1002", 1);
    Store().LevelsSolved.Add("1003", 7);
    Store().LevelsMaxHeight.Add("77", 12.0f);
    Store().ChallengesSolved.Add("2027-03-01", 3);
    // The purge comes with the first frame, so the entries have to be in the store before it runs.
    Frames(1);
    EXPECT_TRUE(Store().LevelsSolved.ContainsKey("1002"));
    EXPECT_FALSE(Store().LevelsSolved.ContainsKey("1003"));
    EXPECT_TRUE(Store().LevelsMaxHeight.Empty());
    EXPECT_TRUE(Store().ChallengesSolved.ContainsKey("2027-03-01")) << "daily entries are never purged";
    // Entries were dropped from two stores, solved levels and heights, but only one save is queued
    // for both.
    EXPECT_EQ(Events("save_queued").size(), 1u) << "what was removed is saved";
    // The queued save has to be written out before Load can read the purged state back.
    DataStore::Flush();
    const auto saved = SaveData::Load();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->LevelsSolved.ContainsKey("1003"));
}

TEST_F(Progress, CollectablesOfLevelsThatAreNotLoaded) {
    LevelMetadataList list;
    // The first level has three names, the second none, and there is no third, so levels 2 and 7
    // are past the end and have to give 0.
    list.MetaData = {{{"1-41-3", "1-41-4", "1-41-5"}, 28.0f}, {{}, 0.0f}};
    list.SandboxLevelData = {{{"Sandbox-0-2", "Sandbox-0-9"}}};
    Store().CollectablesFound.Add("1-41-4", true);
    Store().CollectablesFound.Add("Sandbox-0-9", true);
    const struct {
        int level;
        GameMode mode;
        int remaining;
    } cases[] = {
        {0, GameMode::Normal, 2}, {0, GameMode::None, 2},    {1, GameMode::Normal, 0},
        {7, GameMode::Normal, 0}, {0, GameMode::Sandbox, 1}, {0, GameMode::DailyChallenge, 0},
    };
    // One of level 0's three is found, which leaves 2, and one of the sandbox's two, which leaves
    // 1. Mode None counts like Normal, while a daily challenge gives 0 for the same level number.
    for (const auto& c : cases) {
        EXPECT_EQ(LevelProgress::GetCollectablesRemaining(list, c.level, c.mode), c.remaining)
            << c.level << " " << GameModeName(c.mode);
    }
    EXPECT_EQ(LevelProgress::GetCollectablesFound(list, 0), 1);
    EXPECT_EQ(LevelProgress::GetCollectableCount(list, 0), 3);
    EXPECT_EQ(LevelProgress::GetCollectableCount(list, 2), 0);
}

TEST_F(Progress, CollectablesAreFoundOnlyWhenALevelIsSolved) {
    // A run picks one up and banks it at a checkpoint, then quits.
    players->AddCollectable("1-41-3");
    players->StoreCollectables();
    players->AddCollectable("1-41-4");
    EXPECT_EQ(players->GetSavedCollectableCount(), 1);
    EXPECT_EQ(players->GetTotalCollectableCount(), 2);
    // Banking at a checkpoint keeps a collectable within the run only: after the run is cleared,
    // neither the banked 1-41-3 nor the loose 1-41-4 has reached the store.
    players->ClearCollectables(false);
    EXPECT_TRUE(Store().CollectablesFound.Empty());

    // The next run solves the level.
    players->AddCollectable("1-41-3");
    players->StoreCollectables();
    players->AddCollectable("1-41-4");
    // Both kinds are written: 1-41-3, which was banked, and 1-41-4, which was picked up after the
    // checkpoint and never banked.
    players->ApplyCollectables();
    EXPECT_TRUE(Store().CollectablesFound.ContainsKey("1-41-3"));
    EXPECT_TRUE(Store().CollectablesFound.ContainsKey("1-41-4"));
    EXPECT_EQ(players->GetTotalCollectableCount(), 2) << "found for good, nothing left in the run";
}

}  // namespace
}  // namespace qw::test
