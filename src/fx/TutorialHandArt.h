#pragma once

#include "engine/render/PixelBuffer.h"
#include "flow/GameplayData.h"

namespace qw {

// The tutorial's hands, drawn in code: one frame of a gesture at `phase`
// (0 to 1 over one loop, the loop seamless). The slingshot hand presses,
// pulls back with the band stretched and the aim dotted the other way, and
// lets go; the tap hand presses once and lifts, a ring spreading from the
// touch; the hold hand keeps its finger down while a ring fills around it and
// the character beside it grows, then lets go and the character shrinks.
// `hand` fills the hand, `mark` draws its outline, the band, the aim, the
// rings and the character.
class TutorialHandArt {
public:
    static bool Draws(GameplayData::FigureArt art);
    static PixelBuffer Draw(GameplayData::FigureArt art, int width, int height, float phase, Color hand, Color mark);
};

}  // namespace qw
