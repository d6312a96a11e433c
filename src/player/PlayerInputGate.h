#pragma once

#include <optional>

#include <cstdint>

#include "engine/Math.h"

namespace qw {

// The one gate between the pointer and the character. A press becomes a play
// gesture only when it starts off the interface's widgets and above the
// bottom band of the screen; a second finger ends it as a cancel (the pinch
// owns the view then). Taps, holds and the slingshot's aim all read the same
// gesture, so a press one of them ignores is ignored by all.
class PlayerInputGate {
public:
    // Presses this close to the bottom of the screen (a fraction of its height) are ignored.
    static constexpr float s_bottomIgnoreInputPercent = 0.05f;

    enum class Phase {
        Idle,       // no play gesture
        Began,      // pressed this frame
        Held,       // still down after the frame it began in
        Ended,      // released this frame
        Cancelled,  // a second finger came this frame; nothing more until the release
    };

    // The gesture in this frame. The pointer is read once per frame: every
    // caller in the same frame sees the same phase.
    Phase Read();

    // Screen pixels and unscaled time of the press of the current gesture.
    Vector2 PressPosition() const { return m_pressPosition; }
    // The world point of the press when a script gave it in world units.
    std::optional<Vector2> PressWorld() const { return m_pressWorld; }
    float PressTime() const { return m_pressTime; }

    // Whether a press at this screen point belongs to something other than play.
    static bool IgnoresPress(Vector2 screenPoint);

private:
    Phase Advance();
    Phase Cancel();

    Phase m_phase = Phase::Idle;
    // The gesture is play's until the pointer goes up.
    bool m_down = false;
    bool m_cancelled = false;
    int64_t m_readFrame = -1;
    Vector2 m_pressPosition;
    std::optional<Vector2> m_pressWorld;
    float m_pressTime = 0.0f;
};

}  // namespace qw
