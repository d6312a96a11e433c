/*
 * Loads the six configuration records from JSON and keeps them for the rest of the game.
 * LoadRecord parses a file and lets the record type's own FromData read it; Awake triggers the
 * whole load through LoadAll. The static getters also work before a manager exists.
 */
#include "flow/DataManager.h"

#include <string>

#include "engine/DataReader.h"

namespace qw {

namespace {

// The path serves both to find the file and as the reader's location in error messages.
template <class Record>
Record LoadRecord(const std::string& fileName) {
    const std::string path = "data/" + fileName;
    const nlohmann::json json = DataReader::LoadResource(path);
    DataReader reader(json, path);
    return Record::FromData(reader);
}

}  // namespace

void DataManager::Awake() {
    SingletonComponent<DataManager>::Awake();
    // Only the registered instance loads; another manager skips the file reads.
    if (Instance() == this) {
        LoadAll();
    }
}

void DataManager::LoadAll() {
    // All or nothing: assign only once every file has been read.
    auto version = LoadRecord<qw::VersionInfo>("version.json");
    // The qw:: prefix is needed because the member functions of the same names hide the record
    // types inside this class.
    auto cheats = LoadRecord<qw::CheatInfo>("cheats.json");
    auto gameplay = LoadRecord<qw::GameplayData>("gameplay.json");
    auto background = LoadRecord<qw::BackgroundData>("background.json");
    auto userInterface = LoadRecord<qw::UserInterfaceData>("userinterface.json");
    auto faces = LoadRecord<qw::PlayerFaceData>("playerfaces.json");
    m_versionInfo = std::move(version);
    m_cheatInfo = std::move(cheats);
    m_gameplayData = std::move(gameplay);
    m_backgroundData = std::move(background);
    m_userInterfaceData = std::move(userInterface);
    m_playerFaceData = std::move(faces);
}

// Returned by value, so the caller's copy does not depend on the manager's lifetime.
GameplayData::FlashLook DataManager::ScreenFlashes() {
    const DataManager* data = Instance();
    return data != nullptr ? data->GameplayData().ScreenFlashes : GameplayData::FlashLook{};
}

GameplayData::FramingLook DataManager::CameraFraming() {
    const DataManager* data = Instance();
    return data != nullptr ? data->GameplayData().CameraFraming : GameplayData::FramingLook{};
}

}  // namespace qw
