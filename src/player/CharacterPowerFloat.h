#pragma once

#include "engine/Ref.h"
#include "player/CharacterPower.h"

namespace qw {

class FloatForce;
class MeshRenderer;

// The character floats up against gravity, dressed in the sticky look.
class CharacterPowerFloat : public CharacterPower {
public:
    // Cancels gravity exactly: the character drifts on with the speed it has.
    // Kept positive on purpose: a multiplier of -1 would add gravity again and
    // pull the floating character down twice as hard.
    static constexpr float s_forceMultiplier = 1.0f;

    void Activate() override;
    void Deactivate(const Completion& onComplete) override;

    void Awake() override;

private:
    Ref<MeshRenderer> m_renderer;
    Ref<FloatForce> m_force;
};

}  // namespace qw
