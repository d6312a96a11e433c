#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/SectionEnums.h"
#include "level/LevelSpawnerObject.h"

namespace qw {

class Collider;
class GameObject;

// Restores copies of its record's template object at its position, one
// every Rate real seconds while the character is inside its area, keeping at
// most MaxCount of them. Copies that leave the area can be shattered.
class LevelSpawner : public Component {
public:
    // The section's record it was restored from (its Ref unused here).
    LevelSpawnerObject Record;
    // An object in the scene to copy instead of Template when the section is
    // gathered: an author shapes the spawned object in place.
    Ref<GameObject> Clone;

    // The copies still alive, oldest first.
    const std::vector<Ref<GameObject>>& Spawned() const { return m_spawned; }
    bool IsActive() const { return m_active; }
    Collider* Area() const { return m_collider; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Spawn();
    void Activate();
    void Forget(const GameObject* spawned);
    bool IsSpawned(const GameObject* object) const;

    float m_startTime = 0.0f;  // scaled
    float m_rate = 0.0f;       // scaled seconds between spawns
    Collider* m_collider = nullptr;
    std::vector<Ref<GameObject>> m_spawned;
    bool m_active = false;
};

}  // namespace qw
