/*
 * Translates one solver action into timed pointer events in world coordinates. Events places a
 * launch's drag by working back from Velocity, and Length gives the same timing as a number of
 * frames, so the two have to change together.
 */
#include "solve/SolveAction.h"

#include <cmath>
#include <sstream>

#include "player/CharacterTuning.h"

namespace qw {

namespace {

InputScript::Event Pointer(InputScript::Event::Kind kind, long frame, Vector2 world) {
    InputScript::Event e;
    e.kind = kind;
    e.frame = frame;
    e.world = true;
    e.position = world;
    return e;
}

}  // namespace

// At 90 degrees and speed 10 this gives about (0, 10), straight up.
Vector2 SolveAction::Velocity() const {
    const float radians = angle * 3.14159265358979f / 180.0f;
    return Vector2(std::cos(radians), std::sin(radians)) * speed;
}

long SolveAction::Length() const {
    switch (kind) {
        case Kind::Launch: return 2;
        case Kind::Tap: return 1;
        case Kind::Hold: return s_holdFrames;
        case Kind::HoldLaunch: return s_holdFrames + 1;
        case Kind::Wait: return s_waitFrames;
    }
    return 0;
}

std::vector<InputScript::Event> SolveAction::Events(long frame, Vector2 press) const {
    using K = InputScript::Event::Kind;
    // The drag runs from the press against the launch direction.
    const Vector2 finger = press - Velocity() / CharacterTuning::Game().Feel.LaunchScale;
    switch (kind) {
        case Kind::Launch:
            return {Pointer(K::Down, frame, press), Pointer(K::Move, frame + 1, finger), Pointer(K::Up, frame + 2, finger)};
        case Kind::Tap:
            return {Pointer(K::Down, frame, press), Pointer(K::Up, frame + 1, press)};
        case Kind::Hold:
            return {Pointer(K::Down, frame, press), Pointer(K::Up, frame + s_holdFrames, press)};
        case Kind::HoldLaunch:
            // The finger stays on the press point through the hold, then drags and releases on
            // successive frames: pressed on 100, it moves on 160 and lifts on 161.
            return {Pointer(K::Down, frame, press), Pointer(K::Move, frame + s_holdFrames, finger),
                    Pointer(K::Up, frame + s_holdFrames + 1, finger)};
        case Kind::Wait:
            return {};
    }
    return {};
}

std::string SolveAction::Describe() const {
    std::ostringstream out;
    switch (kind) {
        case Kind::Launch: out << "launch " << angle << " deg at " << speed; break;
        case Kind::Tap: out << "tap"; break;
        case Kind::Hold: out << "hold"; break;
        case Kind::HoldLaunch: out << "hold and launch " << angle << " deg at " << speed; break;
        case Kind::Wait: out << "wait"; break;
    }
    return out.str();
}

}  // namespace qw
