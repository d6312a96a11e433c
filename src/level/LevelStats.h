#pragma once

#include <string>
#include <vector>

namespace qw {

// Goals and collectables of the loaded level.
struct LevelStats {
    int CollectableCount = 0;
    int CollectableCollectedCount = 0;
    std::vector<std::string> CollectableIds;
    float GoalHeight = 0.0f;
    int GoalJumps = 0;
    float GoalTime = 0.0f;
    float PreviousMaxHeight = 0.0f;
    int PreviousCollectableTotal = 0;
};

}  // namespace qw
