/*
 * Maps each screen type to a fixed name. The switch has no default, so compilers can warn when a
 * new type lacks a case, and a value outside the enum's names, such as the reserved 8, comes out
 * as "Unknown".
 */
#include "ui/ScreenType.h"

namespace qw {

const char* ScreenTypeName(ScreenType type) {
    switch (type) {
        case ScreenType::Title: return "Title";
        case ScreenType::LevelSelect: return "LevelSelect";
        case ScreenType::Store: return "Store";
        case ScreenType::LanguageSelect: return "LanguageSelect";
        case ScreenType::ChallengeSetup: return "ChallengeSetup";
        case ScreenType::DailyChallengeFailed: return "DailyChallengeFailed";
        case ScreenType::Gameplay: return "Gameplay";
        case ScreenType::Pause: return "Pause";
        case ScreenType::Hint: return "Hint";
        case ScreenType::GameComplete: return "GameComplete";
        case ScreenType::Settings: return "Settings";
    }
    return "Unknown";
}

}  // namespace qw
