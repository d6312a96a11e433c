#pragma once

namespace qw {

// The player subsystem as the game flow sees it: the run's collectables, the
// character's aids (goal indicator, dead zone, height line) and the current
// character's slingshot.
class FlowPlayer {
public:
    virtual ~FlowPlayer() = default;

    // Collectables picked up in this run become found.
    virtual void ApplyCollectables() = 0;

    virtual void SetGoalIndicatorActive(bool active) = 0;
    virtual void SetDeadzoneActive(bool active) = 0;
    virtual void SetHeightLineActive(bool active) = 0;
    virtual void ResetDeadzoneHeight(float height) = 0;

    // Launches since the current character was created; 0 without one.
    virtual int LaunchCount() const = 0;
    // A save point banks the launches so far and starts the count again.
    virtual void SetLaunchCount(int count) = 0;
};

}  // namespace qw
