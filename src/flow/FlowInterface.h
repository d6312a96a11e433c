#pragma once

namespace qw {

// What the game flow shows through the interface: the results panel, the
// daily challenge's failed screen, the floating score, and the menu the game
// returns to when a level is left.
class FlowInterface {
public:
    virtual ~FlowInterface() = default;

    virtual void ShowGameComplete(float time, int jumps, float timeGoal, int jumpGoal, float previousBestTime,
                                  int previousBestJumps) = 0;
    virtual void ShowDailyChallengeFailed() = 0;
    virtual void HideScore() = 0;
    // The menu becomes the active interface, on the level select after a
    // catalogued level, else on the home screen.
    virtual void ShowMenu(bool levelSelect) = 0;
};

}  // namespace qw
