#pragma once

#include "player/CharacterPower.h"

namespace qw {

struct CharacterTuning;

// The character bursts outwards and breaks the objects around it; smaller
// characters blast farther relative to their size.
class CharacterPowerBlast : public CharacterPower {
public:

    // Blasts at once; a blast is not counted as an activation.
    void Activate() override;

    // The blast scale for a character of this resize scale within the
    // tuning's size range: the full explosion scale at the smallest, three
    // quarters of it at the largest.
    static float BlastScale(float scale, const CharacterTuning& tuning);
};

}  // namespace qw
