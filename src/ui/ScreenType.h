#pragma once

#include <cstdint>

namespace qw {

// The screens of the game; the values are fixed. 8 is reserved.
enum class ScreenType : int32_t {
    Title = 0,
    LevelSelect = 1,
    Store = 2,
    LanguageSelect = 3,
    ChallengeSetup = 4,
    DailyChallengeFailed = 5,
    Gameplay = 6,
    Pause = 7,
    Hint = 9,
    GameComplete = 10,
    Settings = 11,
};

// The name as written in the trace and in layouts.
const char* ScreenTypeName(ScreenType type);

}  // namespace qw
