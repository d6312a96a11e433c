/*
 * Follows the shared save record through its life: created from defaults or from the saved file,
 * reset, purged against the level catalogue and saved again. Create sets up the record that
 * Instance returns and Shutdown drops it, so a test that wants the file read again calls Shutdown
 * before Create. Recording hooks take the place of the level and achievement stores, both to
 * supply level keys and to count the calls they get. The last test leaves the record aside and
 * checks which cached image files are deleted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <unordered_set>

#include "SaveFixture.h"
#include "engine/Scene.h"
#include "persist/DataFile.h"
#include "persist/DataStoreManager.h"

namespace qw {
namespace {

class DataStoreTest : public SaveFixture {};

TEST_F(DataStoreTest, FirstStartWithoutAFileGivesTheDefaultRecord) {
    Scene scene;
    // Adding the component is what creates the record; the test never calls Create itself.
    scene.CreateObject("Data")->AddComponent<DataStoreManager>();
    const DataStore* store = DataStore::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->GameSettings.MusicOn);
    EXPECT_TRUE(store->GameSettings.SoundOn);
    EXPECT_EQ(store->GameSettings.Language, "");
    EXPECT_EQ(store->PlayerAppearance.PlayerColor, Color::White());
    EXPECT_EQ(store->PlayerAppearance.HatColor, Color::Black());
    EXPECT_FALSE(store->PlayerAppearance.HasHat);
    EXPECT_FALSE(store->PlayerAppearance.HasDecoration);
    EXPECT_TRUE(store->CloudAutoSignIn);
    EXPECT_TRUE(store->CloudSaveEnabled);
    EXPECT_TRUE(store->DeviceSettings.VideoSupported);
    EXPECT_TRUE(store->LevelsSolved.Empty() && store->ChallengesSolved.Empty() && store->CollectablesFound.Empty() &&
                store->LevelsMinJumps.Empty() && store->LevelsMinTime.Empty() && store->LevelsMaxHeight.Empty() &&
                store->AchievementEarned.Empty() && store->ChallengesMaxHeight.Empty());
    EXPECT_TRUE(Errors().empty());

    // A second initializer keeps the live record.
    scene.CreateObject("Again")->AddComponent<DataStoreManager>();
    // The same address proves that the record was not replaced, so pointers taken earlier stay
    // good.
    EXPECT_EQ(DataStore::Instance(), store);
}

TEST_F(DataStoreTest, CreateLoadsTheSavedRecordAndMarksVideoSupport) {
    DataStore saved = FilledRecord();
    // Saved as false on purpose: the value in the file does not count, Create sets it to true.
    saved.DeviceSettings.VideoSupported = false;
    ASSERT_TRUE(SaveData::Save(saved));
    DataStore::Create();
    ASSERT_NE(DataStore::Instance(), nullptr);
    EXPECT_EQ(DataStore::Instance()->LevelsSolved, saved.LevelsSolved);
    EXPECT_EQ(DataStore::Instance()->PlayerAppearance, saved.PlayerAppearance);
    EXPECT_TRUE(DataStore::Instance()->DeviceSettings.VideoSupported);
    bool logged = false;
    // The log line shows that the loaded heights are reported with key and value; its place among
    // the other messages does not matter.
    for (const auto& event : Events("log")) {
        logged = logged || event["message"] == "Level Max Height key: 1002 value: 120.4";
    }
    EXPECT_TRUE(logged);
}

TEST_F(DataStoreTest, ResetForgetsProgressAndOnlyAFullResetTheRatingAnswers) {
    // The last three fields are what the marketing settings should hold afterwards. A progress
    // reset keeps the filled record's answers (true, 2, true), a full reset puts them back to
    // false, 0 and false.
    struct Case {
        bool full;
        bool hasReviewed;
        int viewedReminder;
        bool lastLevelSolved;
    };
    const Case cases[] = {{false, true, 2, true}, {true, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full ? "full reset" : "progress reset");
        // The record of the round before has to go first, or the one saved next would not be
        // loaded.
        DataStore::Shutdown();
        // Save fills the mirror lists of the record it is given, so it needs an object it may
        // change, not a bare temporary.
        ASSERT_TRUE(SaveData::Save(*std::make_unique<DataStore>(FilledRecord())));
        DataStore::Create();
        DataStore& store = *DataStore::Instance();
        // One image in each directory, because a reset has to clear both.
        WriteFile(InternalDir() / "image_1.dat", "p");
        WriteFile(DataDir() / "image_2.dat", "p");
        RecordingStoreHooks hooks;
        StoreAchievements::Connect(&hooks);
        StoreLevels::Connect(&hooks);

        DataStore::Reset(c.full);
        // The hooks are a local of this round and connected by address, so they are taken out
        // before they go out of scope.
        StoreAchievements::Disconnect(&hooks);
        StoreLevels::Disconnect(&hooks);

        EXPECT_TRUE(store.LevelsSolved.Empty() && store.ChallengesSolved.Empty() && store.CollectablesFound.Empty() &&
                    store.LevelsMinJumps.Empty() && store.LevelsMinTime.Empty() && store.LevelsMaxHeight.Empty() &&
                    store.AchievementEarned.Empty() && store.ChallengesMaxHeight.Empty());
        EXPECT_EQ(store.LastSelected, 0);
        EXPECT_FALSE(store.TutorialCompleted);
        EXPECT_EQ(store.SandboxSpawnPointId, 0);
        EXPECT_EQ(store.MarketingSettings.LevelsCompleted, 0);
        EXPECT_EQ(store.MarketingSettings.HasReviewed, c.hasReviewed);
        EXPECT_EQ(store.MarketingSettings.ViewedReviewReminder, c.viewedReminder);
        EXPECT_EQ(store.MarketingSettings.LastLevelSolved, c.lastLevelSolved);
        EXPECT_EQ(store.MarketingSettings.LastLevelHadAd, c.lastLevelSolved);
        // A fresh filled record is the measure for what no reset may touch: settings, looks and
        // the cloud choices.
        const DataStore filled = FilledRecord();
        EXPECT_EQ(store.GameSettings, filled.GameSettings);
        EXPECT_EQ(store.PlayerAppearance, filled.PlayerAppearance);
        EXPECT_EQ(store.CloudAutoSignIn, filled.CloudAutoSignIn);
        EXPECT_EQ(store.CloudSaveEnabled, filled.CloudSaveEnabled);
        EXPECT_EQ(hooks.achievementClears, 1);
        EXPECT_EQ(hooks.levelNumberResets, 1);
        EXPECT_FALSE(std::filesystem::exists(InternalDir() / "image_1.dat"));
        EXPECT_FALSE(std::filesystem::exists(DataDir() / "image_2.dat"));

        // Reset does not save; the save after it writes the emptied record,
        // list form included, so nothing comes back at the next start.
        EXPECT_EQ(SaveData::Load()->LevelsSolved.Count(), 2u);
        DataStore::Save();
        DataStore::Shutdown();
        DataStore::Create();
        EXPECT_TRUE(DataStore::Instance()->LevelsSolved.Empty());
        EXPECT_TRUE(DataStore::Instance()->ChallengesMaxHeight.Empty());
    }
}

TEST_F(DataStoreTest, PurgeDropsLevelsTheCatalogueLostAndKeepsDailyEntries) {
    DataStore::Create();
    DataStore& store = *DataStore::Instance();
    // Two of the four keys are in the catalogue connected later. The other two are strays in each
    // level dictionary.
    for (const char* key : {"1002", "1003", "9999", "Sandbox"}) {
        store.LevelsSolved.Add(key, 1);
        store.LevelsMinJumps.Add(key, 4);
        store.LevelsMinTime.Add(key, 20.0f);
        store.LevelsMaxHeight.Add(key, 10.0f);
        store.CollectablesFound.Add(std::string(key) + "-5", true);
        store.AchievementEarned.Add(key, true);
    }
    store.ChallengesSolved.Add("2024-03-17", 7);
    store.ChallengesMaxHeight.Add("2024-03-17", 37.6f);
    // A date among the level heights is a stray like any other and goes. Dates are kept in the
    // challenge dictionaries, which the purge leaves alone.
    store.LevelsMaxHeight.Add("2024-03-18", 5.0f);

    // Without a catalogue nothing is known to be gone.
    EXPECT_FALSE(DataStore::Purge());
    EXPECT_EQ(store.LevelsSolved.Count(), 4u);

    RecordingStoreHooks levels;
    levels.keys = {"1002", "1003"};
    StoreLevels::Connect(&levels);
    // The result tells whether anything was dropped: true here, false when the same purge is
    // repeated below.
    EXPECT_TRUE(DataStore::Purge());
    const std::set<std::string> kept = {"1002", "1003"};
    auto keys = [](const auto& dictionary) {
        std::set<std::string> out;
        for (const auto& entry : dictionary) {
            out.insert(entry.first);
        }
        return out;
    };
    EXPECT_EQ(keys(store.LevelsSolved), kept);
    EXPECT_EQ(keys(store.LevelsMinJumps), kept);
    EXPECT_EQ(keys(store.LevelsMinTime), kept);
    EXPECT_EQ(keys(store.LevelsMaxHeight), kept);
    // Collectables and achievements keep their four entries, strays included, since the purge
    // covers the four level dictionaries.
    EXPECT_EQ(store.CollectablesFound.Count(), 4u);
    EXPECT_EQ(store.AchievementEarned.Count(), 4u);
    EXPECT_EQ(store.ChallengesSolved.Count(), 1u);
    EXPECT_EQ(store.ChallengesMaxHeight.Count(), 1u);
    EXPECT_FALSE(DataStore::Purge());

    // One dictionary with a stray key is enough.
    store.LevelsMaxHeight.Add("Debug", 1.0f);
    EXPECT_TRUE(DataStore::Purge());
    EXPECT_EQ(keys(store.LevelsMaxHeight), kept);
}

TEST_F(DataStoreTest, ClearAllImagesDeletesCacheFilesOnlyAndHonoursTheFilter) {
    const auto now = std::filesystem::file_time_type::clock::now();
    WriteFile(InternalDir() / "image_a.dat", "1");
    WriteFile(InternalDir() / "image_keep.dat", "1");
    WriteFile(InternalDir() / "image_later.dat", "1");
    // A file dated a day ahead is later than the time of clearing and has to stay.
    std::filesystem::last_write_time(InternalDir() / "image_later.dat", now + std::chrono::hours(24));
    WriteFile(DataDir() / "image_b.dat", "1");
    WriteFile(DataDir() / "image_b.png", "1");
    WriteFile(DataDir() / "image_.dat", "1");
    WriteFile(DataDir() / "savegame.json", "1");

    // The filter matches part of a file name and protects what it matches.
    const std::string filter[] = {"keep"};
    EXPECT_TRUE(DataFile::ClearAllImages(filter));

    EXPECT_FALSE(std::filesystem::exists(InternalDir() / "image_a.dat"));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "image_b.dat"));
    // In order, these stay because of the filter, the later date, the wrong extension, nothing
    // between the underscore and the extension, and a name that is no image at all.
    for (const auto& stays : {InternalDir() / "image_keep.dat", InternalDir() / "image_later.dat",
                              DataDir() / "image_b.png", DataDir() / "image_.dat", DataDir() / "savegame.json"}) {
        EXPECT_TRUE(std::filesystem::exists(stays)) << stays;
    }
    EXPECT_EQ(DataFile::GetStoragePath("image_x.dat"), InternalDir() / "image_x.dat");
}

}  // namespace
}  // namespace qw
