#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputScript.h"

namespace qw {

// One thing the solver can do with the pointer while the character can act:
// a slingshot launch (press, drag, release), a tap (sticky on or off), a
// hold (grow), a hold that turns into a launch at the grown size, or
// nothing for a while (the world moves on: a hatch slides open under a
// button the character rests on).
struct SolveAction {
    enum class Kind { Launch, Tap, Hold, HoldLaunch, Wait };

    // Frames a hold lasts before the release or the drag: long enough to
    // pass the hold delay and grow.
    static constexpr long s_holdFrames = 60;
    // Frames a wait lasts (2 s).
    static constexpr long s_waitFrames = 120;

    Kind kind = Kind::Launch;
    float angle = 90.0f;  // degrees counter-clockwise from +x
    float speed = 0.0f;   // units/s; launches only

    // The launch velocity this action aims at.
    Vector2 Velocity() const;
    // The pointer events, the press at `press` (world units) on frame
    // `frame`; none for a wait.
    std::vector<InputScript::Event> Events(long frame, Vector2 press) const;
    // Frames from the press to the last event.
    long Length() const;
    bool Launches() const { return kind == Kind::Launch || kind == Kind::HoldLaunch; }
    std::string Describe() const;
};

}  // namespace qw
