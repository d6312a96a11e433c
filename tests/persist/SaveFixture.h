/*
 * Gives save tests a throwaway directory on disk, a trace they can read back, and hooks that
 * record calls. SetUp points the process-wide data directory at a new temporary folder, drops the
 * old record and hooks, and only then opens the trace; TearDown undoes this in an order that
 * closes the trace before its folder goes. Tests exercise the save code in between and judge it by
 * the files and by the trace, which is read again from disk on each query.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "engine/Trace.h"
#include "persist/DataStore.h"
#include "persist/SaveData.h"
#include "persist/StoreAchievements.h"
#include "persist/StoreLevels.h"
#include "persist/StoreMessages.h"

namespace qw {

// Stands in for the managers the record calls up to, keeping what it is asked.
struct RecordingStoreHooks : StoreLevels, StoreMessages, StoreAchievements {
    // What LevelKeys hands out, as a copy; a test fills it before the code under test asks which
    // levels exist.
    std::unordered_set<std::string> keys;
    int levelNumberResets = 0;
    int achievementClears = 0;
    std::vector<std::string> messages;

    std::unordered_set<std::string> LevelKeys() const override { return keys; }
    void ResetLevelNumber() override { ++levelNumberResets; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ClearProgress() override { ++achievementClears; }
};

// A fresh data directory on disk for each test, a trace to read what the save
// code reported, and no live record or links left from another test.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "qw-save-XXXXXX").string();
        // mkdtemp writes the generated name over the six X's, so the buffer must be writable and
        // m_root can be taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(DataDir());
        DataDirectory::Set(DataDir());
        Forget();
        // The trace lies beside the data folder, not in it, so it never shows up among the files
        // the save code works on.
        ASSERT_TRUE(Trace::Open((m_root / "trace.jsonl").string()));
    }

    void TearDown() override {
        Trace::Close();
        Forget();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(m_root, ec);
    }

    std::filesystem::path DataDir() const { return m_root / "data"; }
    std::filesystem::path InternalDir() const { return DataDir() / "internal"; }

    // Trace events of one name, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(m_root / "trace.jsonl");
        // One JSON document per line. parse throws on a malformed line, so a half-written event
        // fails the test instead of being skipped; a missing trace gives an empty list.
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == name) {
                out.push_back(std::move(event));
            }
        }
        return out;
    }

    // Log lines of error or exception severity.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& event : Events("log")) {
            // Whatever is neither info nor warning counts as an error, including a severity added
            // later. The event is const here, so operator[] needs the key to be present.
            if (event["severity"] != "info" && event["severity"] != "warning") {
                out.push_back(event["message"]);
            }
        }
        return out;
    }

    // Returns the bytes unchanged; a file that cannot be opened gives an empty string, just like
    // an empty file.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // Replaces existing content. The temporary stream is closed at the end of this statement,
        // so the file can be read as soon as the call returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A record with every field away from its default and entries in all
    // eight dictionaries.
    static DataStore FilledRecord() {
        DataStore r;
        r.GameSettings = {false, false, "Farsi"};
        r.MarketingSettings = {true, 4, true, true, 2};
        r.DeviceSettings.VideoSupported = true;
        r.PlayerAppearance = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.9f, 0.8f, 0.7f, 0.6f}, true, true, "hat \"top\"", "glasses"};
        r.CloudAutoSignIn = false;
        r.CloudSaveEnabled = false;
        r.TutorialCompleted = true;
        r.LastSelected = 17;
        r.SandboxSpawnPointId = -3;
        r.LevelsSolved.Add("1002", 7);
        r.LevelsSolved.Add("1003", 1);
        r.ChallengesSolved.Add("2024-03-17", 3);
        r.CollectablesFound.Add("1002-5", true);
        r.CollectablesFound.Add("Sandbox-40", false);
        // The largest 32-bit int: a detour through float would turn it into 2147483648.
        r.LevelsMinJumps.Add("1002", 2147483647);
        // 19.9 has no exact binary form, so the saved text needs enough digits to give back the
        // same float.
        r.LevelsMinTime.Add("1002", 19.9f);
        r.LevelsMinTime.Add("1003", 0.1f);
        r.LevelsMaxHeight.Add("1002", 120.4f);
        r.AchievementEarned.Add("climber_\xC3\xA9", true);
        r.ChallengesMaxHeight.Add("2024-03-17", -37.6f);
        return r;
    }

private:
    // Disconnects whatever is connected, whoever connected it. Running it at both ends of a test
    // also clears what tests without this fixture left behind.
    static void Forget() {
        DataStore::Shutdown();
        MainThreadQueue::Clear();
        StoreLevels::Disconnect(StoreLevels::Connected());
        StoreAchievements::Disconnect(StoreAchievements::Connected());
        StoreMessages::Disconnect(StoreMessages::Connected());
    }

    std::filesystem::path m_root;
};

}  // namespace qw
