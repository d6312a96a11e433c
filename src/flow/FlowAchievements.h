#pragma once

namespace qw {

// The achievement evaluator.
class FlowAchievements {
public:
    virtual ~FlowAchievements() = default;

    virtual void CalculateAchievements() = 0;
};

}  // namespace qw
