/*
 * Checks how the save record reaches the disk and comes back, and what remains when either fails.
 * Some tests call SaveData::Save and Load directly; others go through DataStore, where Save queues
 * the record as it is at that moment and Flush waits until it is written. A write goes to
 * tempsave.dat and ends up as savegame.json, in the internal directory or, if that refuses, in the
 * data directory. Two tests fork a child process, for a lowered descriptor limit or a second
 * holder of the directory lock, and get its reason back through a pipe.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "SaveFixture.h"
#include "engine/MainThreadQueue.h"
#include "persist/DamagedSaves.h"
#include "persist/SaveJson.h"

namespace qw {
namespace {

class SaveDataTest : public SaveFixture {};

TEST_F(SaveDataTest, WrittenFileStartsWithTheMarkAndReadsBackIntoTheSameRecord) {
    DataStore record = FilledRecord();
    ASSERT_TRUE(SaveData::Save(record));

    const auto path = InternalDir() / "savegame.json";
    const std::string text = ReadFile(path);
    ASSERT_GE(text.size(), 3u);
    // The three bytes are the UTF-8 byte-order mark. Other tests cut them off with substr(3) or
    // write files without them.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(InternalDir() / "tempsave.dat"));

    // Save filled the mirror lists; the file carries both forms.
    const auto read = SaveData::LoadFromFile(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == record);
    const auto loaded = SaveData::Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == record);
    // Writing the loaded record again gives the same bytes, so repeated loading and saving does
    // not make the file drift.
    EXPECT_EQ(SaveData::ToText(*loaded), text);
    EXPECT_FLOAT_EQ(*loaded->LevelsMinTime.Find("1002"), 19.9f);

    const auto events = Events("save");
    // A direct SaveData::Save traces its success. Saves through DataStore trace a save event only
    // when they fail, which later tests count on.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["path"], path.string());
    EXPECT_EQ(events[0]["ok"], true);
}

TEST_F(SaveDataTest, MembersAreWrittenInRecordOrderWithBothDictionaryForms) {
    DataStore record = FilledRecord();
    // ToText writes the lists as they are. Save would fill them first, but it is not used here, so
    // the m_ members need this call.
    record.BeforeSave();
    const SaveJson json = SaveJson::parse(SaveData::ToText(record).substr(3));
    std::vector<std::string> names;
    // This needs a JSON type that keeps members in file order; one that sorts its keys would fail
    // the comparison below.
    for (const auto& item : json.items()) {
        names.push_back(item.key());
    }
    const std::vector<std::string> expected = {
        "GameSettings", "MarketingSettings", "DeviceSettings", "PlayerAppearance", "CloudAutoSignIn",
        "CloudSaveEnabled", "TutorialCompleted", "LastSelected", "SandboxSpawnPointId", "LevelsSolved",
        "ChallengesSolved", "CollectablesFound", "LevelsMinJumps", "LevelsMinTime", "LevelsMaxHeight",
        "AchievementEarned", "ChallengesMaxHeight", "m_levelsSolved", "m_challengesSolved", "m_collectablesFound",
        "m_levelsMinJumps", "m_levelsMinTime", "m_levelsMaxHeight", "m_achievementEarned", "m_challengesMaxHeight"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(json["LevelsSolved"].dump(), R"({"keys":["1002","1003"],"values":[7,1]})");
    // Floats are written with their short digits. The float 19.9 widened to a double would come
    // out as 19.899999618530273.
    EXPECT_EQ(json["m_levelsMinTime"].dump(), R"([{"Key":"1002","Value":19.9},{"Key":"1003","Value":0.1}])");
    EXPECT_EQ(json["PlayerAppearance"]["HatColor"].dump(), R"({"r":0.9,"g":0.8,"b":0.7,"a":0.6})");
    EXPECT_EQ(json["GameSettings"].dump(), R"({"MusicOn":false,"SoundOn":false,"Language":"Farsi"})");
}

// Text of a file as other writers may leave it, and what a load makes of it.
struct FormCase {
    // Each case holds the file's text and a check of its own, as the cases look at different
    // members.
    const char* name;
    const char* text;
    std::function<void(const DataStore&)> check;
};

TEST_F(SaveDataTest, LoadTakesEveryFormAFileMayHave) {
    const FormCase cases[] = {
        {"dictionary form wins over the list",
         R"({"LevelsSolved":{"keys":["1002"],"values":[7]},"m_levelsSolved":[{"Key":"1002","Value":1},{"Key":"1003","Value":2}]})",
         [](const DataStore& r) {
             // Key 1002 is in both forms, with 7 and 1, and the dictionary's 7 counts. Key 1003 is
             // only in the list and is still taken over.
             EXPECT_EQ(*r.LevelsSolved.Find("1002"), 7);
             EXPECT_EQ(*r.LevelsSolved.Find("1003"), 2);
         }},
        {"list form alone", R"({"m_collectablesFound":[{"Key":"1002-5","Value":true}],"m_levelsMinTime":[{"Key":"1002","Value":19}]})",
         [](const DataStore& r) {
             EXPECT_TRUE(r.CollectablesFound.ContainsKey("1002-5"));
             // A whole number is accepted where a float is expected, while a fraction in a
             // whole-number field makes the file damaged.
             EXPECT_EQ(*r.LevelsMinTime.Find("1002"), 19.0f);
         }},
        {"first pair of a key counts", R"({"m_challengesMaxHeight":[{"Key":"2024-03-17","Value":5.5},{"Key":"2024-03-17","Value":9}]})",
         [](const DataStore& r) { EXPECT_EQ(*r.ChallengesMaxHeight.Find("2024-03-17"), 5.5f); }},
        {"missing members keep new-record values, unknown ones are ignored",
         R"({"GameSettings":{"Language":"French","Volume":3},"PlayerAppearance":{"HatColor":{"r":0.5}},"Extra":[null]})",
         [](const DataStore& r) {
             EXPECT_TRUE(r.GameSettings.MusicOn);
             EXPECT_EQ(r.GameSettings.Language, "French");
             // A colour may be incomplete too: red comes from the file, and the rest stays at
             // black's 0, 0 and 1.
             EXPECT_EQ(r.PlayerAppearance.HatColor, Color(0.5f, 0, 0, 1));
             EXPECT_EQ(r.PlayerAppearance.PlayerColor, Color::White());
             EXPECT_TRUE(r.CloudAutoSignIn);
         }},
        {"no byte-order mark, whitespace and line breaks", "{\n  \"LastSelected\": 9,\n  \"TutorialCompleted\": true\n}\n",
         [](const DataStore& r) {
             EXPECT_EQ(r.LastSelected, 9);
             EXPECT_TRUE(r.TutorialCompleted);
         }},
        {"extra values beyond the keys", R"({"LevelsMinJumps":{"keys":["1002"],"values":[4,5,6]}})",
         [](const DataStore& r) {
             // Surplus values are dropped. The reverse, a key without a value, counts as damage in
             // the next test.
             EXPECT_EQ(r.LevelsMinJumps.Count(), 1u);
             EXPECT_EQ(*r.LevelsMinJumps.Find("1002"), 4);
         }},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(InternalDir() / "savegame.json", c.text);
        const auto loaded = SaveData::Load();
        ASSERT_TRUE(loaded);
        c.check(*loaded);
    }
}

// Files that are not a record: no saved game and a logged reason; at the
// next start the file is kept beside the save as a dated copy before a new
// record starts, the player is told, and the new record's save never
// touches the copy.
TEST_F(SaveDataTest, DamagedFileIsKeptAsADatedCopyBeforeANewRecordStarts) {
    DataStore good = FilledRecord();
    good.BeforeSave();
    // A complete file text, mark included, from which the cut-off cases are made.
    const std::string whole = SaveData::ToText(good);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The list runs from bytes that are no JSON, through wrong shapes and types, to values out of
    // range: 2147483648 is one more than a 32-bit int holds, and 1e39 is beyond the largest float
    // of about 3.4e38. The binary case gives its length because it starts with a zero byte, which
    // would otherwise end the string. In the last case the language text alone is as long as the
    // size limit, so the whole file is over it.
    const Case cases[] = {
        {"empty", ""},
        {"only the mark", "\xEF\xBB\xBF"},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"one byte missing", whole.substr(0, whole.size() - 1)},
        {"corrupt", "\xEF\xBB\xBF{\"GameSettings\":{\"MusicOn\":tru}}"},
        {"binary", std::string("\x00\xFF\x13\x89PNG\r\n\x1A\n\x00\x00", 14)},
        {"invalid UTF-8 in a string", "{\"GameSettings\":{\"Language\":\"\xC3\x28\"}}"},
        {"not an object", "[1,2,3]"},
        {"duplicate key", R"({"LevelsSolved":{"keys":["1002","1002"],"values":[1,3]}})"},
        {"more keys than values", R"({"LevelsMinTime":{"keys":["1002","1003"],"values":[19.5]}})"},
        {"keys without values", R"({"CollectablesFound":{"keys":["1002-5"]}})"},
        {"keys not a list", R"({"LevelsSolved":{"keys":"1002","values":[1]}})"},
        {"value of the wrong type", R"({"CollectablesFound":{"keys":["1002-5"],"values":[1]}})"},
        {"setting of the wrong type", R"({"GameSettings":{"MusicOn":"yes"}})"},
        {"member that should be an object", R"({"PlayerAppearance":7})"},
        {"whole number too large", R"({"LastSelected":2147483648})"},
        {"whole number with a fraction", R"({"LevelsMinJumps":{"keys":["1002"],"values":[3.5]}})"},
        {"float beyond range", R"({"LevelsMaxHeight":{"keys":["1002"],"values":[1e39]}})"},
        {"pair without an object", R"({"m_levelsSolved":[7]})"},
        {"key too long", R"({"LevelsSolved":{"keys":[")" + std::string(2000, 'k') + R"("],"values":[1]}})"},
        {"file too large", "{\"GameSettings\":{\"Language\":\"" + std::string(SaveData::s_maxFileBytes, 'x') + "\"}}"},
    };
    const auto path = InternalDir() / "savegame.json";
    size_t damagedSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataStore::Shutdown();
        WriteFile(path, c.bytes);
        const size_t errorsBefore = Errors().size();
        // Loading alone reports the damage but leaves the file in place; Create below still finds
        // it and makes the copy.
        EXPECT_FALSE(SaveData::Load());
        EXPECT_GT(Errors().size(), errorsBefore);

        DataStore::Create();
        ASSERT_NE(DataStore::Instance(), nullptr);
        EXPECT_EQ(DataStore::Instance()->LevelsSolved.Count(), 0u);
        EXPECT_TRUE(DataStore::Instance()->GameSettings.MusicOn);
        const auto damaged = Events("save_damaged");
        // Exactly one more event per case, so neither the Load above nor a second look at the file
        // may announce the damage again.
        ASSERT_EQ(damaged.size(), ++damagedSoFar);
        const std::filesystem::path kept = damaged.back()["kept"].get<std::string>();
        EXPECT_EQ(kept.parent_path(), InternalDir());
        EXPECT_TRUE(kept.filename().string().starts_with("savegame-damaged-")) << kept;
        // Compared inside EXPECT_TRUE, so a mismatch does not print the whole contents, which are
        // huge or binary in some cases.
        EXPECT_TRUE(ReadFile(kept) == c.bytes) << "the copy holds what the file held";
        EXPECT_FALSE(std::filesystem::exists(path)) << "noticed once: the next start finds no damaged file";
        // Told at the first frame, once the interface is there to show it.
        const size_t dialogs = Events("dialog").size();
        // The message waits in the main thread queue; without this call no dialog appears.
        MainThreadQueue::RunPending();
        ASSERT_EQ(Events("dialog").size(), dialogs + 1);
        EXPECT_EQ(Events("dialog").back()["text"], "Your saved progress could not be read. A copy of it is kept, and a new game starts.");

        DataStore::Instance()->LastSelected = 5;
        DataStore::Save();
        // Save only queues the write, so the file may be read back once Flush has returned.
        DataStore::Flush();
        const auto replaced = SaveData::Load();
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->LastSelected, 5);
        // The number of copies is limited, so the comparison is made only while this one still
        // exists.
        if (std::filesystem::exists(kept)) {
            EXPECT_TRUE(ReadFile(kept) == c.bytes) << "the new save never writes over the copy";
        }
    }
    // The newest few copies stay, the older ones go.
    const auto copies = DamagedSaves::List(InternalDir());
    EXPECT_EQ(copies.size(), static_cast<size_t>(DamagedSaves::s_kept));
    // The list ends with the newest copy, which has to be the oversized file of the last case.
    EXPECT_TRUE(ReadFile(copies.back()) == cases[std::size(cases) - 1].bytes);
}

// A file that is there but cannot be read is not a missing file: the game
// says why and does not save over it this run.
TEST_F(SaveDataTest, SaveThatIsThereButCannotBeReadIsNeverSavedOver) {
    DataStore earned = FilledRecord();
    for (int i = 0; i < 8; ++i) {
        earned.LevelsSolved.Add(std::to_string(1004 + i), 7);
    }
    ASSERT_TRUE(SaveData::Save(earned));
    const auto path = InternalDir() / "savegame.json";
    const std::string before = ReadFile(path);
    struct Case {
        const char* name;
        const char* error;  // the system's text in the log
        // Runs in a child process, before the record is created.
        std::function<void()> block;
    };
    const Case cases[] = {
        // Descriptors 0 to 3 are open: the lock takes 4, the last there is.
        {"no file handles left", "is there but could not be read (open: Too many open files)",
         [] {
             // Descriptor numbers have to stay below the limit, so 5 allows 0 to 4. Once the lock
             // has taken 4, opening the save fails.
             const rlimit one{5, 5};
             ::setrlimit(RLIMIT_NOFILE, &one);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        // The limit and the closed descriptors would cripple the test program itself, so they are
        // applied in a child.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // The child shares the parent's open trace and must not write its own events into it.
            Trace::Close();
            ::dup2(report[1], 3);
            // The pipe has just been moved to 3, so everything above can go, the pipe's old number
            // included. Only then is it known how many descriptors are left for the limit set
            // next.
            for (int fd = 4; fd < 1024; ++fd) ::close(fd);
            c.block();
            DataStore::Create();
            DataStore::Instance()->LastSelected = 1;
            DataStore::Save();
            DataStore::Flush();
            const std::string& reason = DataStore::SavingOffReason();
            // The child leaves through _exit, so none of the test framework's cleanup runs twice.
            // Code 0 means that the whole reason was sent and that the child played with an empty
            // record.
            const bool wrote = ::write(3, reason.data(), reason.size()) == static_cast<ssize_t>(reason.size());
            ::_exit(wrote && DataStore::Instance()->LevelsSolved.Count() == 0 ? 0 : 1);
        }
        ::close(report[1]);
        std::string reason;
        char buffer[512];
        // Reading ends when the last writing end of the pipe is closed. That is why the parent
        // closed its own before; otherwise it would wait forever.
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_NE(reason.find(c.error), std::string::npos) << reason;
        EXPECT_EQ(ReadFile(path), before) << "the eight-level record is kept";
    }

    // The same in this process: a directory where the file should be.
    std::filesystem::remove(path);
    // A directory can be opened for reading on Linux and fails at the first read, which is why the
    // reason below says read and not open.
    std::filesystem::create_directories(path);
    DataStore::Create();
    EXPECT_NE(DataStore::SavingOffReason().find("is there but could not be read (read: Is a directory)"),
              std::string::npos)
        << DataStore::SavingOffReason();
    DataStore::Save();
    DataStore::Flush();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(Events("save_unreadable").size(), 1u);
    // With saving off a request is not even queued, so nothing can reach the path later.
    EXPECT_TRUE(Events("save_queued").empty());
}

// Values that parse but cannot be: mended, each with a warning.
TEST_F(SaveDataTest, ValuesThatMakeNoSenseAreMendedWithAWarning) {
    WriteFile(InternalDir() / "savegame.json",
              R"({"LevelsMinJumps":{"keys":["1002","1003"],"values":[-4,6]},)"
              R"("LevelsMinTime":{"keys":["1002","1003"],"values":[-0.5,12.5]},)"
              R"("LevelsSolved":{"keys":["1002"],"values":[255]},"ChallengesSolved":{"keys":["2027-03-01"],"values":[-1]},)"
              R"("MarketingSettings":{"LevelsCompleted":-3},"LastSelected":9999})");
    DataStore::Create();
    DataStore& r = *DataStore::Instance();
    // The entry is removed rather than set to 0, which would stand as an unbeatable best.
    EXPECT_FALSE(r.LevelsMinJumps.ContainsKey("1002")) << "a negative best is no best";
    EXPECT_EQ(*r.LevelsMinJumps.Find("1003"), 6);
    EXPECT_FALSE(r.LevelsMinTime.ContainsKey("1002"));
    EXPECT_EQ(*r.LevelsMinTime.Find("1003"), 12.5f);
    // Both 255 and -1 become 7, which is what their lowest three bits give.
    EXPECT_EQ(*r.LevelsSolved.Find("1002"), 7);
    EXPECT_EQ(*r.ChallengesSolved.Find("2027-03-01"), 7);
    EXPECT_EQ(r.MarketingSettings.LevelsCompleted, 0);
    // The load left 9999 alone; it is corrected here, where the number of levels is given. With 45
    // levels the last index is 44. The result says whether the value was changed, so the third
    // call, on a valid 0, returns false.
    EXPECT_TRUE(r.ClampLastSelected(45));
    EXPECT_EQ(r.LastSelected, 44);
    r.LastSelected = -2;
    EXPECT_TRUE(r.ClampLastSelected(45));
    EXPECT_EQ(r.LastSelected, 0);
    EXPECT_FALSE(r.ClampLastSelected(45));
    std::string warnings;
    for (const auto& e : Events("log")) {
        if (e["severity"] == "warning") warnings += e["message"].get<std::string>() + "\n";
    }
    for (const char* said : {"fewest jumps of 1002 is negative", "best time of 1002 is negative",
                             "completion flags 255 of 1002", "completion flags -1 of 2027-03-01",
                             "LevelsCompleted is negative", "LastSelected 9999 is not a level (0..44)",
                             "LastSelected -2 is not a level"}) {
        EXPECT_NE(warnings.find(said), std::string::npos) << said << " in\n" << warnings;
    }
}

// Ways the internal directory can refuse the temporary file.
TEST_F(SaveDataTest, UnwritableInternalDirectorySavesIntoTheDataDirectory) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& internal)> block;
    };
    // In the first case the directory itself cannot exist, in the second it exists but the name of
    // the temporary file is taken by a folder.
    const Case cases[] = {
        {"internal is a file", [](const auto& internal) { WriteFile(internal, "not a folder"); }},
        {"its temporary file is a folder",
         [](const auto& internal) { std::filesystem::create_directories(internal / "tempsave.dat"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(InternalDir());
        // The previous round's file has to go, or the check below would pass without a new save.
        std::filesystem::remove(DataDir() / "savegame.json");
        c.block(InternalDir());

        DataStore record = FilledRecord();
        ASSERT_TRUE(SaveData::Save(record));
        EXPECT_TRUE(std::filesystem::exists(DataDir() / "savegame.json"));
        // The fallback also cleans up after itself: no temporary file stays in the data directory.
        EXPECT_FALSE(std::filesystem::exists(DataDir() / "tempsave.dat"));
        const auto loaded = SaveData::Load();
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(*loaded == record);
        EXPECT_EQ(Events("save").back()["path"], (DataDir() / "savegame.json").string());
    }
}

TEST_F(SaveDataTest, SaveThatFellBackIsLoadedInsteadOfTheOlderInternalFile) {
    DataStore old;
    old.LastSelected = 1;
    ASSERT_TRUE(SaveData::Save(old));
    const auto internalFile = InternalDir() / "savegame.json";
    // The internal file is made an hour older, since two saves in quick succession could carry
    // nearly the same time and the comparison would prove nothing.
    std::filesystem::last_write_time(internalFile, std::filesystem::last_write_time(internalFile) - std::chrono::hours(1));

    // A folder under the temporary name blocks the internal directory, so the next save goes to
    // the data directory while the old internal file stays.
    std::filesystem::create_directories(InternalDir() / "tempsave.dat");
    DataStore newer;
    newer.LastSelected = 2;
    ASSERT_TRUE(SaveData::Save(newer));

    const auto loaded = SaveData::Load();
    ASSERT_TRUE(loaded);
    // The later modification time decides, not a fixed order of directories.
    EXPECT_EQ(loaded->LastSelected, 2);
}

TEST_F(SaveDataTest, LongerLeftoverTemporaryFileLeavesNoStaleBytes) {
    // Far longer than the new text. If the file were written over without being cut, the rest of
    // the x's would follow the JSON and make it unreadable.
    WriteFile(InternalDir() / "tempsave.dat", std::string(100000, 'x'));
    DataStore record;
    record.LastSelected = 3;
    ASSERT_TRUE(SaveData::Save(record));
    EXPECT_EQ(ReadFile(InternalDir() / "savegame.json"), SaveData::ToText(record));
    EXPECT_FALSE(std::filesystem::exists(InternalDir() / "tempsave.dat"));
}

TEST_F(SaveDataTest, NoFileAnywhereIsNoSavedGameWithoutAnError) {
    // A missing file gives the same empty result as a damaged one; the absence of errors is what
    // tells them apart.
    EXPECT_FALSE(SaveData::Load());
    EXPECT_FALSE(SaveData::LoadFromFile(""));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveDataTest, ValueThatIsNotFiniteIsSavedAsZeroSoTheFileStillLoads) {
    DataStore record;
    // JSON has no way to write NaN or infinity. The entries stay in the record with the value 0,
    // and the valid one beside them is not affected.
    record.LevelsMaxHeight.Add("1002", std::numeric_limits<float>::quiet_NaN());
    record.LevelsMinTime.Add("1002", std::numeric_limits<float>::infinity());
    record.LevelsMinTime.Add("1003", 12.5f);
    ASSERT_TRUE(SaveData::Save(record));
    const auto loaded = SaveData::Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded->LevelsMaxHeight.Find("1002"), 0.0f);
    EXPECT_EQ(*loaded->LevelsMinTime.Find("1002"), 0.0f);
    EXPECT_EQ(*loaded->LevelsMinTime.Find("1003"), 12.5f);
}

// Neither directory takes the temporary file: the old save stays, the
// failure is reported, and the player is told once per attempt.
TEST_F(SaveDataTest, FailedSaveKeepsTheOldFileAndTellsThePlayerEachTime) {
    DataStore::Create();
    DataStore::Instance()->LastSelected = 8;
    DataStore::Save();
    DataStore::Flush();
    const std::string before = ReadFile(InternalDir() / "savegame.json");

    // Both places are blocked, so there is nothing left to fall back to.
    std::filesystem::create_directories(InternalDir() / "tempsave.dat");
    std::filesystem::create_directories(DataDir() / "tempsave.dat");
    DataStore& live = *DataStore::Instance();
    live.LastSelected = 9;
    // Fills the mirror lists before the copy is taken, so that a later difference could only come
    // from the failed saves.
    live.BeforeSave();
    const DataStore unchanged = live;
    DataStore::Save();
    // Each attempt is finished before the next is asked for, so two failures and two messages can
    // be counted.
    DataStore::Flush();
    DataStore::Save();
    DataStore::Flush();

    EXPECT_EQ(ReadFile(InternalDir() / "savegame.json"), before);
    EXPECT_TRUE(live == unchanged);
    // Saves that worked are quiet; each failure is reported.
    const auto saves = Events("save");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0]["ok"], false);
    EXPECT_EQ(saves[1]["ok"], false);
    const auto dialogs = Events("dialog");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0]["text"], "Failed to save game data. Please contact support@quillowa.app for help.");

    // Once a receiver is connected the message goes to it, and the number of traced dialogs stays
    // at two.
    RecordingStoreHooks dialog;
    StoreMessages::Connect(&dialog);
    DataStore::Save();
    DataStore::Flush();
    EXPECT_EQ(dialog.messages, std::vector<std::string>{dialogs[0]["text"]});
    EXPECT_EQ(Events("dialog").size(), 2u);

    // Freeing the internal directory is enough. The next save writes 9, the value that the failed
    // attempts left in the live record.
    std::filesystem::remove(InternalDir() / "tempsave.dat");
    DataStore::Save();
    DataStore::Flush();
    EXPECT_EQ(SaveData::Load()->LastSelected, 9);
}

// The temporary file is made fresh: a link in its place is removed, never
// followed, so no other file can be written through it.
TEST_F(SaveDataTest, TemporaryFileIsCreatedFreshNeverThroughALink) {
    const auto victim = DataDir() / "victim.txt";
    WriteFile(victim, "keep me");
    std::filesystem::create_directories(InternalDir());
    // Opening this path for writing would follow the link and overwrite the victim's text.
    std::filesystem::create_symlink(victim, InternalDir() / "tempsave.dat");
    DataStore record = FilledRecord();
    ASSERT_TRUE(SaveData::Save(record));
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_EQ(ReadFile(InternalDir() / "savegame.json"), SaveData::ToText(record));
    EXPECT_FALSE(std::filesystem::is_symlink(InternalDir() / "tempsave.dat"));
}

// A second game on the same data directory plays without saving and says
// so; the first keeps the directory, and what is in it is not touched (not
// even a file the second takes for damaged).
TEST_F(SaveDataTest, SecondGameOnTheDirectoryPlaysWithoutSaving) {
    // This process takes the directory first and holds it for the rest of the test.
    DataStore::Create();
    DataStore::Instance()->LastSelected = 4;
    DataStore::Save();
    DataStore::Flush();
    const std::string saved = "{\"LastSelected\":";  // cut off as if a write were under way
    WriteFile(InternalDir() / "savegame.json", saved);
    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A process of its own: the lock is not inherited as taken by it.
        ::close(result[0]);
        Trace::Close();
        // The fork copied the parent's live record. It has to be dropped, or Create would keep it
        // and never ask for the lock.
        DataStore::Shutdown();
        RecordingStoreHooks quiet;
        // Takes the child's messages to the player, which are of no interest here; the reason is
        // what is sent back.
        StoreMessages::Connect(&quiet);
        DataStore::Create();
        DataStore::Instance()->LastSelected = 40;
        DataStore::Save();
        DataStore::Flush();
        const std::string& reason = DataStore::SavingOffReason();
        ::_exit(::write(result[1], reason.data(), reason.size()) > 0 ? 0 : 1);
    }
    ::close(result[1]);
    std::string reason;
    char buffer[512];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
    ::close(result[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_NE(reason.find("another Quillowa is already running on " + DataDir().string() +
                          ": this one plays without saving"),
              std::string::npos)
        << reason;
    // The cut-off file would be moved to a dated copy by a game that holds the directory. Here it
    // has to stay as it is, with no copy made.
    EXPECT_EQ(ReadFile(InternalDir() / "savegame.json"), saved);
    EXPECT_TRUE(DamagedSaves::List(InternalDir()).empty());
}

// Saves asked for in a row are written in order and the last one wins; the
// live record may change while they are written.
TEST_F(SaveDataTest, SavesLandInOrderAndTheNewestWins) {
    DataStore::Create();
    for (int n = 1; n <= 200; ++n) {
        DataStore::Instance()->LastSelected = n;
        // Both values are set to the same n, so a file that mixes two saves would show two
        // different numbers.
        DataStore::Instance()->LevelsMinJumps["1002"] = n;
        DataStore::Save();
        const auto onDisk = SaveData::LoadFromFile(InternalDir() / "savegame.json");
        // Early on there may be no file yet. Once there is one, it may lag behind n but never be
        // ahead of it.
        if (onDisk) {
            EXPECT_LE(onDisk->LastSelected, n);
            EXPECT_EQ(*onDisk->LevelsMinJumps.Find("1002"), onDisk->LastSelected) << "a whole record";
        }
    }
    // Changed after the last Save and before the wait. The file still has to say 200, so a queued
    // save may not look at the live record again.
    DataStore::Instance()->LastSelected = 0;
    DataStore::Flush();
    EXPECT_EQ(SaveData::LoadFromFile(InternalDir() / "savegame.json")->LastSelected, 200);
    EXPECT_TRUE(Events("save").empty()) << "no save failed";
}

}  // namespace
}  // namespace qw
