#pragma once

namespace qw {

// The in-game interface's results panel.
class FlowGameInterface {
public:
    virtual ~FlowGameInterface() = default;

    virtual void ShowGameComplete(float time, int jumps, float timeGoal, int jumpGoal, float previousBestTime,
                                  int previousBestJumps) = 0;
};

}  // namespace qw
