#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/FlowPlayer.h"
#include "level/LevelCharacter.h"
#include "objects/TouchItCharacter.h"

namespace qw {

class GameObject;
class PlayerController;
class SlingshotProjectile;
class TouchItMaterialList;
struct GameplayData;
struct TouchItMaterial;

// Creates the character and keeps the run's collectables: the new ones,
// picked up since the last checkpoint, and the saved ones, banked at a
// checkpoint. Only a solved level (or a sandbox pickup) makes them found.
class PlayerManager : public SingletonComponent<PlayerManager>, public FlowPlayer, public LevelCharacter,
                      public TouchItCharacter {
public:
    // Test auto-jump: random launches this often (unscaled seconds), this fast at most.
    static constexpr float s_autoJumpDelay = 0.6f;
    static constexpr float s_autoJumpMaxSpeed = 100.0f;

    // The character's look and physics; without one no character can be made.
    std::shared_ptr<const TouchItMaterial> PlayerMaterial;
    // Launches the character at random, for soak tests; off in play.
    bool m_autoControl = false;

    // The current character's object; empty between a death and the respawn.
    GameObject* Player() const { return m_player.get(); }
    GameObject* Character() const override { return m_player.get(); }
    PlayerController* Controller() const { return m_playerController.get(); }
    SlingshotProjectile* Slingshot() const { return m_slingshot.get(); }

    // Destroys the previous character and creates "Player" under parent,
    // set up with the saved appearance and stuck to the ground below; none
    // (logged) without a player material.
    GameObject* CreatePlayer(GameObject& parent, Vector2 position);
    // The run's modifiers set the defaults the new character takes.
    void RespawnCharacter(GameObject& parent, Vector2 position) override;
    // The character's material: the one the gameplay data names. Throws
    // DataError when the table has none of that name.
    static std::shared_ptr<const TouchItMaterial> MaterialFor(const GameplayData& data,
                                                              const TouchItMaterialList& materials);

    // Kills the current character, if there is one, with no collision.
    void KillPlayer();

    // What level objects ask of the character.
    void KillCharacter() override { KillPlayer(); }
    bool IsCharacterOrCarrier(const GameObject& object) const override;
    void MakeFaceSad() override;

    void AddCollectable(const std::string& id) { m_collectablesNew.push_back(id); }
    bool IsSavedCollectable(const std::string& id) const override;
    // The new collectables join the saved ones (a checkpoint was reached).
    void StoreCollectables() override;
    // Every collectable of the run becomes found in the saved record.
    void ApplyCollectables() override;
    // The aids that exist: goal indicator, dead zone and height line.
    void SetGoalIndicatorActive(bool active) override;
    void SetDeadzoneActive(bool active) override;
    void SetHeightLineActive(bool active) override;
    void ResetDeadzoneHeight(float height) override;
    int LaunchCount() const override;
    void SetLaunchCount(int count) override;
    // Forgets the new collectables, and the saved ones too unless onlyNew.
    void ClearCollectables(bool onlyNew) override;

    int GetUnsavedCollectableCount() const { return static_cast<int>(m_collectablesNew.size()); }
    // Found for good plus banked in this run.
    int GetSavedCollectableCount() const;
    int GetTotalCollectableCount() const { return GetSavedCollectableCount() + GetUnsavedCollectableCount(); }

    // The collectables count shown going from one number to another, by the
    // interface's floating score; the trace keeps it too.
    static void ShowScore(int from, int to);

    const std::vector<std::string>& NewCollectables() const { return m_collectablesNew; }
    const std::vector<std::string>& SavedCollectables() const { return m_collectablesSaved; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<GameObject> m_player;
    Ref<PlayerController> m_playerController;
    Ref<SlingshotProjectile> m_slingshot;
    float m_autoJumpTime = 0.0f;
    std::vector<std::string> m_collectablesNew;
    std::vector<std::string> m_collectablesSaved;
};

}  // namespace qw
