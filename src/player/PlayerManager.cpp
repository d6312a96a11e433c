/*
 * Owns the current character and the run's two collectable lists, and is what the flow, the level
 * and its objects reach the character through. Respawning applies the modifiers, then replaces the
 * old character and sets up the new one from the saved look and the run's tuning. Collectable ids
 * move one way, from new to saved to the stored record, and the total count adds up all three
 * places, so an id must leave one list as it enters the next.
 */
#include "player/PlayerManager.h"

#include <algorithm>

#include "engine/DataReader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Logger.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerScoreDisplay.h"
#include "flow/GameStateManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "flow/GameplayData.h"
#include "objects/TouchItCharacter.h"
#include "objects/TouchItMaterialList.h"
#include "persist/DataStore.h"
#include "player/FaceSprites.h"
#include "player/ModManager.h"
#include "player/PlayerController.h"
#include "player/PlayerDeadzone.h"
#include "player/PlayerGoalIndicator.h"
#include "player/PlayerHeightLine.h"
#include "player/PlayerDeath.h"
#include "player/SlingshotProjectile.h"

namespace qw {

// Only the instance that became the singleton connects itself; a duplicate stops here and leaves
// the existing connections alone.
void PlayerManager::Awake() {
    SingletonComponent<PlayerManager>::Awake();
    if (Instance() != this) {
        return;
    }
    GameStateManager::Connect<FlowPlayer>(&FlowSeams::Player, this);
    LevelCharacter::Connect(this);
    TouchItCharacter::Connect(this);
    // The face record's drawings are made now, so a name with no drawing stops the game at start.
    FaceSprites::Current();
}

// The check and the disconnects come before the base call, since afterwards Instance() may no
// longer be this object. A duplicate never connected, so it has nothing to undo.
void PlayerManager::OnDestroy() {
    if (Instance() == this) {
        GameStateManager::Disconnect<FlowPlayer>(&FlowSeams::Player, this);
        LevelCharacter::Disconnect(this);
        TouchItCharacter::Disconnect(this);
    }
    SingletonComponent<PlayerManager>::OnDestroy();
}

bool PlayerManager::IsCharacterOrCarrier(const GameObject& object) const {
    const PlayerController* controller = Controller();
    return controller != nullptr && (&controller->gameObject() == &object || controller->AttachedObject() == &object);
}

void PlayerManager::MakeFaceSad() {
    if (PlayerController* controller = Controller()) {
        controller->ChangeFace(PlayerFaceExpression::Sad);
    }
}

// Replaces the character in one go. The old one is destroyed before the material is checked, so a
// failed call leaves no character at all rather than the previous one.
GameObject* PlayerManager::CreatePlayer(GameObject& parent, Vector2 position) {
    if (GameObject* previous = m_player.get()) {
        previous->Destroy();
    }
    // Also removes characters under the parent that this manager did not create or no longer
    // refers to.
    for (PlayerController* other : parent.GetComponentsInChildren<PlayerController>()) {
        other->gameObject().Destroy();
    }
    // Cleared before the early return, so nobody is handed the controller or slingshot of a
    // destroyed character.
    m_playerController.reset();
    m_slingshot.reset();
    if (!PlayerMaterial) {
        m_player.reset();
        Logger::LogError("PlayerManager.CreatePlayer: no player material");
        return nullptr;
    }
    GameObject* player = parent.scene().CreateObject("Player", &parent);
    player->transform().SetPosition(Vector3(position, 0));
    auto* controller = player->AddComponent<PlayerController>();
    const DataStore* store = DataStore::Instance();
    const ModManager* mods = ModManager::Instance();
    controller->SetupPlayer(store != nullptr ? store->PlayerAppearance : PlayerAppearance(), PlayerMaterial,
                            mods != nullptr ? mods->RunTuning() : CharacterTuning::Game());
    m_player = player->ref();
    m_playerController = RefTo(controller);
    m_slingshot = RefTo(controller->Slingshot());
    const PlayerAppearance look = store != nullptr ? store->PlayerAppearance : PlayerAppearance();
    const CharacterTuning& tuning = mods != nullptr ? mods->RunTuning() : CharacterTuning::Game();
    nlohmann::json active = nlohmann::json::array();
    for (ModType mod : mods != nullptr ? mods->ActiveMods() : std::vector<ModType>{}) {
        active.push_back(std::string(ModTypeName(mod)));
    }
    // Indexed by the numeric value of the tuning's Shape, so the order must match that enum and a
    // new shape needs a name here; value 1 reads "Square".
    static const char* const shapes[] = {"Circle", "Square", "Pentagon", "Triangle"};
    Trace::Emit("player", {{"x", player->transform().position2D().x},
                           {"y", player->transform().position2D().y},
                           {"attached", controller->IsAttached()},
                           {"color", {look.PlayerColor.r, look.PlayerColor.g, look.PlayerColor.b}},
                           {"hat", look.HasHat ? look.HatSpriteName : ""},
                           {"hatColor", {look.HatColor.r, look.HatColor.g, look.HatColor.b}},
                           {"glasses", look.HasDecoration ? look.DecorationSpriteName : ""},
                           {"shape", shapes[static_cast<int>(tuning.Shape)]},
                           {"mods", active}});
    return player;
}

// The modifiers must be applied first, because CreatePlayer reads the tuning they produce.
void PlayerManager::RespawnCharacter(GameObject& parent, Vector2 position) {
    if (ModManager* mods = ModManager::Instance()) {
        mods->ApplyMods();
    }
    CreatePlayer(parent, position);
}

std::shared_ptr<const TouchItMaterial> PlayerManager::MaterialFor(const GameplayData& data,
                                                                const TouchItMaterialList& materials) {
    auto material = materials.Find(data.PlayerMaterial);
    if (!material) {
        throw DataError("gameplay data: PlayerMaterial: no material named \"" + data.PlayerMaterial + "\"");
    }
    return material;
}

void PlayerManager::KillPlayer() {
    if (PlayerController* controller = m_playerController.get()) {
        controller->Death()->Kill(nullptr);
    }
}

void PlayerManager::Update() {
    // Does nothing until more than 0.6 unscaled seconds have passed since the last try, so slow
    // motion does not stretch the wait.
    if (!m_autoControl || Time::unscaledTime() - m_autoJumpTime <= s_autoJumpDelay) {
        return;
    }
    PlayerController* controller = m_playerController.get();
    SlingshotProjectile* slingshot = m_slingshot.get();
    if (controller != nullptr && slingshot != nullptr) {
        // When PreLaunch gives no body, this turn passes without a launch.
        if (Rigidbody* body = controller->PreLaunch()) {
            // The limit holds for each axis, so a diagonal pick can reach about 141. Launch is
            // given the difference from the current velocity: a pick of (30, 40) with the body at
            // (10, 0) passes (20, 40).
            const Vector2 v(Random::Range(-s_autoJumpMaxSpeed, s_autoJumpMaxSpeed),
                            Random::Range(-s_autoJumpMaxSpeed, s_autoJumpMaxSpeed));
            slingshot->Launch(*body, v - body->velocity());
        }
    }
    // Set whether or not a launch happened, so a failed try also waits out the full delay.
    m_autoJumpTime = Time::unscaledTime();
}

// The trace gets the score even when no display is connected.
void PlayerManager::ShowScore(int from, int to) {
    Trace::Emit("score", {{"from", from}, {"to", to}});
    if (PlayerScoreDisplay* display = PlayerScoreDisplay::Connected()) {
        display->ShowScore(from, to);
    }
}

void PlayerManager::SetGoalIndicatorActive(bool active) {
    if (PlayerGoalIndicator* indicator = PlayerGoalIndicator::Instance()) {
        indicator->SetActive(active);
    }
}

void PlayerManager::SetDeadzoneActive(bool active) {
    if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
        deadzone->SetActive(active);
    }
}

void PlayerManager::SetHeightLineActive(bool active) {
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->SetActive(active);
    }
}

void PlayerManager::ResetDeadzoneHeight(float height) {
    if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
        deadzone->ResetHeight(height);
    }
}

int PlayerManager::LaunchCount() const {
    const SlingshotProjectile* slingshot = m_slingshot.get();
    return slingshot != nullptr ? slingshot->LaunchCount() : 0;
}

// The count lives in the slingshot, so a value set while there is no character is dropped; set it
// after the character is created.
void PlayerManager::SetLaunchCount(int count) {
    if (SlingshotProjectile* slingshot = m_slingshot.get()) {
        slingshot->SetLaunchCount(count);
    }
}

// Looks only at the banked list: a new pickup, or one already found in the stored record, gives
// false.
bool PlayerManager::IsSavedCollectable(const std::string& id) const {
    return std::find(m_collectablesSaved.begin(), m_collectablesSaved.end(), id) != m_collectablesSaved.end();
}

void PlayerManager::StoreCollectables() {
    m_collectablesSaved.insert(m_collectablesSaved.end(), m_collectablesNew.begin(), m_collectablesNew.end());
    m_collectablesNew.clear();
}

// Banks the new collectables first, so one picked up after the last checkpoint counts as well.
// This changes the record in memory; PickUp calls DataStore::Save itself afterwards.
void PlayerManager::ApplyCollectables() {
    StoreCollectables();
    if (DataStore* store = DataStore::Instance()) {
        for (const std::string& id : m_collectablesSaved) {
            store->CollectablesFound.TryAdd(id, true);
        }
    }
    // Emptied because the saved count adds this list to the found ones. With 3 found and 2 newly
    // applied the record holds 5, and keeping the list would show 7.
    m_collectablesSaved.clear();
}

void PlayerManager::ClearCollectables(bool onlyNew) {
    m_collectablesNew.clear();
    if (!onlyNew) {
        m_collectablesSaved.clear();
    }
}

int PlayerManager::GetSavedCollectableCount() const {
    const DataStore* store = DataStore::Instance();
    const int found = store != nullptr ? static_cast<int>(store->CollectablesFound.Count()) : 0;
    return found + static_cast<int>(m_collectablesSaved.size());
}

}  // namespace qw
