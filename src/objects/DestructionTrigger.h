#pragma once

#include "engine/Component.h"
#include "objects/TriggerFilter.h"

namespace qw {

class GameObject;

// Destroys what enters its trigger area: the entering collider's object,
// or its parent when the parent has a body, if the filter lets it through.
class DestructionTrigger : public Component {
public:
    TriggerFilter Filter;

    void OnTriggerEnter(Collider& other) override;

    // What entering with that collider destroys.
    static GameObject& TargetOf(Collider& other);
};

}  // namespace qw
