#pragma once

#include <functional>

#include "engine/Component.h"
#include "objects/TriggerFilter.h"

namespace qw {

class GameObject;

// Destroys what enters its trigger area: the entering collider's object,
// or its parent when the parent has a body, if the filter lets it through.
class DestructionTrigger : public Component {
public:
    TriggerFilter Filter;

    // The character is not removed like an object: the player fills this
    // with its death, so the level retries instead of losing its character.
    static inline std::function<void(GameObject& character)> s_destroyCharacter;

    void OnTriggerEnter(Collider& other) override;

    // What entering with that collider destroys.
    static GameObject& TargetOf(Collider& other);
};

}  // namespace qw
