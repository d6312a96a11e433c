#pragma once

#include "engine/Hook.h"

namespace qw {

// What the effects ask of the camera: framing every target or only the
// first, when the rig moves, and dropping the level's targets. The camera
// targeter connects itself; with none connected the calls are skipped.
class EffectsCamera : public Hook<EffectsCamera> {
public:
    virtual ~EffectsCamera() = default;

    virtual void FrameAllTargets(bool on) = 0;
    // The rig moves after the frame updates (while time is slowed or the
    // effects are paused, when physics steps come too seldom to follow by)
    // or at the physics steps.
    virtual void MoveAfterFrame(bool afterFrame) = 0;
    virtual void DropTargets() = 0;
};

}  // namespace qw
