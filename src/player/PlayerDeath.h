#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class GameObject;
class PlayerController;
class TouchItChip;
struct Collision;

// The character's death: it shatters, drops its hat and glasses, leaves the
// trail at the death position and asks the flow for a retry. Once per character.
class PlayerDeath : public Component {
public:
    static constexpr float s_droppedDecorationDepth = -5.0f;

    // Left where the character last died; holds the trail and the camera
    // until the retry. Destroyed then, or by the next character's setup.
    static inline Ref<GameObject> s_deathPositionObject;

    void Kill(const Collision* collision);
    bool IsDead() const { return m_dead; }
    Vector3 DeathPosition() const { return m_deathPosition; }
    // Breaks the character into pieces that fly on as it moved.
    std::vector<TouchItChip*> shatterPlayer(const Collision* collision);

    void Awake() override;

private:
    void DropDecoration(const Ref<GameObject>& decoration);

    // Its own character: the same object, gone with it.
    PlayerController* m_controller = nullptr;
    bool m_dead = false;
    Vector3 m_deathPosition;
};

}  // namespace qw
