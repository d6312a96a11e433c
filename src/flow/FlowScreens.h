#pragma once

namespace qw {

// The screen switcher, for the one screen the game flow opens itself.
class FlowScreens {
public:
    virtual ~FlowScreens() = default;

    virtual void ShowDailyChallengeFailed() = 0;
};

}  // namespace qw
