#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/FlowPlayer.h"

namespace qw {

class GameObject;
struct TouchItMaterial;

// Creates the character and keeps the run's collectables: the new ones,
// picked up since the last checkpoint, and the saved ones, banked at a
// checkpoint. Only a solved level (or a sandbox pickup) makes them found.
class PlayerManager : public SingletonComponent<PlayerManager>, public FlowPlayer {
public:
    static constexpr float s_radius = 0.5f;
    static constexpr int s_outlinePoints = 24;

    // The character's look and physics; none gives a plain circle body.
    std::shared_ptr<const TouchItMaterial> PlayerMaterial;

    // The current character; empty between a death and the respawn.
    GameObject* Player() const { return m_player.get(); }

    // Destroys the previous character and creates "Player" under parent.
    GameObject* CreatePlayer(GameObject& parent, Vector2 position);

    void AddCollectable(const std::string& id) { m_collectablesNew.push_back(id); }
    bool IsSavedCollectable(const std::string& id) const;
    // The new collectables join the saved ones (a checkpoint was reached).
    void StoreCollectables();
    // Every collectable of the run becomes found in the saved record.
    void ApplyCollectables() override;
    // Forgets the new collectables, and the saved ones too unless onlyNew.
    void ClearCollectables(bool onlyNew);

    int GetUnsavedCollectableCount() const { return static_cast<int>(m_collectablesNew.size()); }
    // Found for good plus banked in this run.
    int GetSavedCollectableCount() const;
    int GetTotalCollectableCount() const { return GetSavedCollectableCount() + GetUnsavedCollectableCount(); }

    const std::vector<std::string>& NewCollectables() const { return m_collectablesNew; }
    const std::vector<std::string>& SavedCollectables() const { return m_collectablesSaved; }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<GameObject> m_player;
    std::vector<std::string> m_collectablesNew;
    std::vector<std::string> m_collectablesSaved;
};

}  // namespace qw
