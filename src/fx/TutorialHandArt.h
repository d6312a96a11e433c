#pragma once

#include <memory>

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
    struct HandStamp;

    static bool Draws(GameplayData::FigureArt art);

    // Frames of `art` width x height pixels; the hand is painted here once.
    TutorialHandArt(GameplayData::FigureArt art, int width, int height, Color hand, Color mark);
    ~TutorialHandArt();
    TutorialHandArt(const TutorialHandArt&) = delete;
    TutorialHandArt& operator=(const TutorialHandArt&) = delete;

    PixelBuffer Frame(float phase) const;

private:
    GameplayData::FigureArt m_art;
    int m_width;
    int m_height;
    Color m_hand;
    Color m_mark;
    std::unique_ptr<HandStamp> m_stamp;
};

}  // namespace qw
