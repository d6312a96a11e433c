#pragma once

namespace qw {

// The in-game score display.
class FlowScoreDisplay {
public:
    virtual ~FlowScoreDisplay() = default;

    virtual void HideScore() = 0;
    // Counts from score to endScore (a pickup, or what a death loses), then fades.
    virtual void ShowScore(int score, int endScore) = 0;
};

}  // namespace qw
