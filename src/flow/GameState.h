#pragma once

#include <cstdint>

namespace qw {

// The states of the game flow. The values are fixed; Invalid also means
// "no follow-on pending".
enum class GameState : int32_t {
    Invalid = 0,
    Initialize = 1,
    Setup = 2,
    WaitForPlayerStart = 3,
    Playing = 4,
    CapturePlaytime = 5,
    Solved = 6,
    Failed = 7,
    ShowResults = 8,
    ReportAnalytics = 9,
    ShowAd = 10,
    WaitForEndGameChoice = 11,
    Retry = 12,
    Restart = 13,
    NextLevel = 14,
    Cleanup = 15,
    Finished = 16,
};

inline constexpr int kGameStateCount = 17;

// The state's name as written in logs and the trace.
const char* GameStateName(GameState state);

}  // namespace qw
