#pragma once

namespace qw {

// Completion flags of a level, combined by bitwise OR; stored values only
// ever gain bits.
struct LevelCompletion {
    static constexpr int Unsolved = 0;
    static constexpr int Solved = 1;
    static constexpr int TimeSolved = 2;
    static constexpr int ShapeSolved = 4;  // the jump goal was met
    static constexpr int Complete = 7;
};

}  // namespace qw
