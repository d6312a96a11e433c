#pragma once

namespace qw {

// The character's aids: goal indicator, dead zone (kill line) and height line.
class FlowPlayerAids {
public:
    virtual ~FlowPlayerAids() = default;

    virtual void SetGoalIndicatorActive(bool active) = 0;
    virtual void SetDeadzoneActive(bool active) = 0;
    virtual void SetHeightLineActive(bool active) = 0;
    virtual void ResetDeadzoneHeight(float height) = 0;
};

}  // namespace qw
