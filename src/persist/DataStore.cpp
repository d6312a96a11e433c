#include "persist/DataStore.h"

#include <charconv>

#include "engine/Logger.h"
#include "persist/DataFile.h"
#include "persist/DataStoreLinks.h"
#include "persist/SaveData.h"

namespace qw {

std::unique_ptr<DataStore> DataStore::s_instance;
const char* const DataStore::s_supportEmail = "support@quillowa.app";

namespace {
std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
}  // namespace

void DataStore::Create() {
    if (s_instance) {
        return;
    }
    s_instance = SaveData::Load();
    if (!s_instance) {
        Logger::Log("No save game found, creating new data store");
        s_instance = std::make_unique<DataStore>();
    }
    s_instance->DeviceSettings.VideoSupported = true;
    for (const auto& [key, value] : s_instance->LevelsMaxHeight) {
        Logger::Log("Level Max Height key: " + key + " value: " + FloatText(value));
    }
    for (const auto& [key, value] : s_instance->ChallengesMaxHeight) {
        Logger::Log("Challenge Max Height key: " + key + " value: " + FloatText(value));
    }
}

void DataStore::Shutdown() { s_instance.reset(); }

void DataStore::Save() {
    if (!s_instance) {
        return;
    }
    if (!SaveData::Save(*s_instance)) {
        DataStoreLinks::Message(std::string("Failed to save game data. Please contact ") + s_supportEmail +
                                " for help.");
    }
}

void DataStore::Reset(bool fullReset) {
    if (!s_instance) {
        return;
    }
    DataStore& store = *s_instance;
    // New dictionaries rather than cleared ones: nobody may hold on to the old.
    store.LevelsSolved = {};
    store.ChallengesSolved = {};
    store.CollectablesFound = {};
    store.LevelsMinJumps = {};
    store.LevelsMinTime = {};
    store.LevelsMaxHeight = {};
    store.AchievementEarned = {};
    store.ChallengesMaxHeight = {};
    if (DataStoreLinks::ClearAchievementProgress) {
        DataStoreLinks::ClearAchievementProgress();
    }
    store.LastSelected = 0;
    store.TutorialCompleted = false;
    store.SandboxSpawnPointId = 0;
    if (DataStoreLinks::ResetLevelNumber) {
        DataStoreLinks::ResetLevelNumber();
    }
    DataFile::ClearAllImages();
    store.MarketingSettings.LevelsCompleted = 0;
    if (fullReset) {
        store.MarketingSettings.HasReviewed = false;
        store.MarketingSettings.LastLevelSolved = false;
        store.MarketingSettings.LastLevelHadAd = false;
        store.MarketingSettings.ViewedReviewReminder = 0;
    }
}

bool DataStore::Purge() {
    bool purged = false;
    if (s_instance && DataStoreLinks::LevelKeys) {
        const auto keys = DataStoreLinks::LevelKeys();
        DataStore& store = *s_instance;
        // Every dictionary is purged, whatever the earlier ones gave.
        purged = purgeKeys(store.LevelsSolved, keys);
        purged = purgeKeys(store.LevelsMinJumps, keys) || purged;
        purged = purgeKeys(store.LevelsMinTime, keys) || purged;
        purged = purgeKeys(store.LevelsMaxHeight, keys) || purged;
    }
    Logger::Log(std::string("Purged = ") + (purged ? "True" : "False"));
    return purged;
}

void DataStore::BeforeSave() {
    ForEachMirror(*this, [](const auto& dictionary, auto& list) {
        list.clear();
        list.reserve(dictionary.Count());
        for (const auto& [key, value] : dictionary) {
            list.push_back({key, value});
        }
    });
}

void DataStore::AfterLoad() {
    ForEachMirror(*this, [](auto& dictionary, const auto& list) {
        for (const auto& pair : list) {
            dictionary.TryAdd(pair.Key, pair.Value);
        }
    });
}

}  // namespace qw
