#pragma once

#include "engine/SingletonComponent.h"
#include "flow/BackgroundData.h"
#include "flow/CheatInfo.h"
#include "flow/GameplayData.h"
#include "flow/PlayerFaceData.h"
#include "flow/UserInterfaceData.h"
#include "flow/VersionInfo.h"

namespace qw {

// Holder of the game's configuration records, read from resources/data/ when
// the manager is created. Nothing changes them afterwards.
class DataManager : public SingletonComponent<DataManager> {
public:
    void Awake() override;

    // Reads every record; on any mistake throws DataError naming the file and
    // field and keeps the records it had.
    void LoadAll();

    const qw::VersionInfo& VersionInfo() const { return m_versionInfo; }
    const qw::CheatInfo& CheatInfo() const { return m_cheatInfo; }
    // The command line's --mods: the modifier panel is offered whatever the settings say.
    void OfferModPanel() { m_cheatInfo.ShowModPanel = true; }
    const qw::GameplayData& GameplayData() const { return m_gameplayData; }
    const qw::BackgroundData& BackgroundData() const { return m_backgroundData; }
    const qw::UserInterfaceData& UserInterfaceData() const { return m_userInterfaceData; }
    const qw::PlayerFaceData& PlayerFaceData() const { return m_playerFaceData; }

    // The flash colours of the loaded gameplay data; the defaults when no manager exists.
    static GameplayData::FlashLook ScreenFlashes();
    // The camera framing of the loaded gameplay data; the defaults when no manager exists.
    static GameplayData::FramingLook CameraFraming();

private:
    qw::VersionInfo m_versionInfo;
    qw::CheatInfo m_cheatInfo;
    qw::GameplayData m_gameplayData;
    qw::BackgroundData m_backgroundData;
    qw::UserInterfaceData m_userInterfaceData;
    qw::PlayerFaceData m_playerFaceData;
};

}  // namespace qw
