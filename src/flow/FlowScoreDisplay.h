#pragma once

namespace qw {

// The in-game score display.
class FlowScoreDisplay {
public:
    virtual ~FlowScoreDisplay() = default;

    virtual void HideScore() = 0;
};

}  // namespace qw
