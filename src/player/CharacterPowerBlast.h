#pragma once

#include "player/CharacterPower.h"

namespace qw {

// The character bursts outwards and breaks the objects around it; smaller
// characters blast farther relative to their size.
class CharacterPowerBlast : public CharacterPower {
public:
    static constexpr float s_explosionScale = 4.0f;
    static constexpr float s_explosionDuration = 0.5f;
    static constexpr float s_explosionVolume = 0.75f;

    // Blasts at once; a blast is not counted as an activation.
    void Activate() override;

    // The blast scale for a character of this resize scale within its size
    // range: 4 at the smallest, 3 at the largest.
    static float BlastScale(float scale, float scaleMin, float scaleMax);
};

}  // namespace qw
