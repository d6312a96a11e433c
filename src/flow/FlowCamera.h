#pragma once

namespace qw {

// The camera targeter.
class FlowCamera {
public:
    virtual ~FlowCamera() = default;

    virtual void SetZoomToFit(bool zoomToFit) = 0;
    // The rig moves after the frame updates (while time is slowed or the
    // effects are paused, when physics steps come too seldom to follow by)
    // or at the physics steps.
    virtual void SetMoveAfterFrame(bool afterFrame) = 0;
    // Drops every target of the level being left.
    virtual void Cleanup() = 0;
};

}  // namespace qw
