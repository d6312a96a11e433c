#pragma once

#include <vector>

namespace qw {

// One catalogued level: its stable key in saved progress, its sections from
// bottom to top, and its goals.
struct LevelInfo {
    int Key = 0;
    std::vector<int> Sections;
    float Time = 0.0f;  // seconds
    int Jumps = 0;
};

}  // namespace qw
