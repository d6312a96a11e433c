#pragma once

#include <memory>
#include <string>
#include <vector>

#include "persist/DeviceSettings.h"
#include "persist/GameSettings.h"
#include "persist/MarketingSettings.h"
#include "persist/PlayerAppearance.h"
#include "persist/SaveData.h"
#include "persist/SerializableDictionary.h"
#include "persist/StringPair.h"

namespace qw {

// The one record of everything the player keeps between runs. Other parts of
// the game read and write its fields in place and call Save() to put it on disk.
// Keyed data lives in dictionaries; the mirror lists are their list form in the
// save file, filled by BeforeSave and read back by AfterLoad.
class DataStore {
public:
    qw::GameSettings GameSettings;
    qw::MarketingSettings MarketingSettings;
    qw::DeviceSettings DeviceSettings;
    qw::PlayerAppearance PlayerAppearance;
    bool CloudAutoSignIn = true;
    bool CloudSaveEnabled = true;
    bool TutorialCompleted = false;
    int LastSelected = 0;
    int SandboxSpawnPointId = 0;
    // Level key -> completion flags (bits only ever added).
    SerializableDictionaryStringInt LevelsSolved;
    // Daily key "yyyy-MM-dd" -> completion flags.
    SerializableDictionaryStringInt ChallengesSolved;
    SerializableDictionaryStringBool CollectablesFound;
    SerializableDictionaryStringInt LevelsMinJumps;
    SerializableDictionaryStringFloat LevelsMinTime;
    SerializableDictionaryStringFloat LevelsMaxHeight;
    // An entry means the unlock was sent to the cloud service.
    SerializableDictionaryStringBool AchievementEarned;
    SerializableDictionaryStringFloat ChallengesMaxHeight;

    // The live record; null until Create has run.
    static DataStore* Instance() { return s_instance.get(); }
    // Takes the data directory for this process and loads the saved game, or
    // starts a new record when there is none. A damaged save is kept beside
    // it first and the player told; a save that is there but cannot be read,
    // or a directory another game holds, means this run does not save.
    static void Create();
    // Waits for the last save, lets the data directory go and drops the live
    // record (the next Create loads from disk again).
    static void Shutdown();
    // Takes a copy of the live record and has it written off the main thread;
    // tells the player (at a later frame) when that fails.
    static void Save();
    // Returns once every save asked for is on disk, with failures reported.
    static void Flush();
    // Why this run does not save; empty when it does.
    static const std::string& SavingOffReason() { return s_savingOff; }
    // A LastSelected beyond the catalogue's levelCount levels goes back into
    // it, with a warning; true if it had to.
    bool ClampLastSelected(int levelCount);
    // Forgets progress; a full reset also forgets the rating-prompt answers.
    static void Reset(bool fullReset);
    // Removes entries of levels the catalogue no longer has; true if any.
    static bool Purge();

    // Removes every key of the dictionary that is not in the set; true if any.
    template <class Dictionary, class KeySet>
    static bool purgeKeys(Dictionary& dictionary, const KeySet& keySet) {
        return dictionary.RemoveIf([&](const auto& entry) { return keySet.count(entry.first) == 0; }) > 0;
    }

    // Dictionaries into their mirror lists, before writing.
    void BeforeSave();
    // Mirror lists into the dictionaries, after reading: a key already there
    // keeps its value, so the dictionary form wins and the first pair of a key
    // counts. Values that cannot be are mended, each with a warning: a
    // negative best is no best, completion flags keep their known bits.
    void AfterLoad();

    // Members in the order of the save file.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io("GameSettings", self.GameSettings);
        io("MarketingSettings", self.MarketingSettings);
        io("DeviceSettings", self.DeviceSettings);
        io("PlayerAppearance", self.PlayerAppearance);
        io("CloudAutoSignIn", self.CloudAutoSignIn);
        io("CloudSaveEnabled", self.CloudSaveEnabled);
        io("TutorialCompleted", self.TutorialCompleted);
        io("LastSelected", self.LastSelected);
        io("SandboxSpawnPointId", self.SandboxSpawnPointId);
        io("LevelsSolved", self.LevelsSolved);
        io("ChallengesSolved", self.ChallengesSolved);
        io("CollectablesFound", self.CollectablesFound);
        io("LevelsMinJumps", self.LevelsMinJumps);
        io("LevelsMinTime", self.LevelsMinTime);
        io("LevelsMaxHeight", self.LevelsMaxHeight);
        io("AchievementEarned", self.AchievementEarned);
        io("ChallengesMaxHeight", self.ChallengesMaxHeight);
        io("m_levelsSolved", self.m_levelsSolved);
        io("m_challengesSolved", self.m_challengesSolved);
        io("m_collectablesFound", self.m_collectablesFound);
        io("m_levelsMinJumps", self.m_levelsMinJumps);
        io("m_levelsMinTime", self.m_levelsMinTime);
        io("m_levelsMaxHeight", self.m_levelsMaxHeight);
        io("m_achievementEarned", self.m_achievementEarned);
        io("m_challengesMaxHeight", self.m_challengesMaxHeight);
    }

    bool operator==(const DataStore&) const = default;

private:
    // Each dictionary with its mirror list, in field order.
    template <class Self, class Visit>
    static void ForEachMirror(Self& self, Visit visit) {
        visit(self.LevelsSolved, self.m_levelsSolved);
        visit(self.ChallengesSolved, self.m_challengesSolved);
        visit(self.CollectablesFound, self.m_collectablesFound);
        visit(self.LevelsMinJumps, self.m_levelsMinJumps);
        visit(self.LevelsMinTime, self.m_levelsMinTime);
        visit(self.LevelsMaxHeight, self.m_levelsMaxHeight);
        visit(self.AchievementEarned, self.m_achievementEarned);
        visit(self.ChallengesMaxHeight, self.m_challengesMaxHeight);
    }

    std::vector<StringInt> m_levelsSolved;
    std::vector<StringInt> m_challengesSolved;
    std::vector<StringBool> m_collectablesFound;
    std::vector<StringInt> m_levelsMinJumps;
    std::vector<StringFloat> m_levelsMinTime;
    std::vector<StringFloat> m_levelsMaxHeight;
    std::vector<StringBool> m_achievementEarned;
    std::vector<StringFloat> m_challengesMaxHeight;

    // Reports a damaged or unreadable save found at start.
    static void Notice(const SaveData::Loaded& loaded);
    // Logs and shows what the writer reported (main thread).
    static void ReportFinished();

    static std::unique_ptr<DataStore> s_instance;
    static const char* const s_supportEmail;
    static const char* const s_damagedMessage;
    static std::string s_savingOff;
};

}  // namespace qw
