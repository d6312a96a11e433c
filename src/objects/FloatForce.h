#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace qw {

class Rigidbody;

// Lifts a body against gravity: with the default multiplier it rises at a
// quarter of the acceleration it would fall with.
class FloatForce : public Component {
public:
    float ForceMultiplier = 1.25f;

    // Takes the object's body and its mass as they are now.
    void Activate();

    void Awake() override;
    void FixedUpdate() override;

private:
    Ref<Rigidbody> m_body;
    float m_mass = 0.0f;
};

}  // namespace qw
