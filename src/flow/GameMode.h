#pragma once

#include <cstdint>

namespace qw {

// Play mode of the level being played; the menus set it before a level starts.
enum class GameMode : int32_t {
    None = -1,
    Normal = 0,
    DailyChallenge = 1,
    Sandbox = 2,
    Debug = 3,
};

// The mode's name as written in logs and the trace.
const char* GameModeName(GameMode mode);

}  // namespace qw
