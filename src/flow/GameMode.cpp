/*
 * Maps each play mode to a fixed text; a number cast from outside the enum gives "Unknown".
 */
#include "flow/GameMode.h"

namespace qw {

const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::None: return "None";
        case GameMode::Normal: return "Normal";
        case GameMode::DailyChallenge: return "DailyChallenge";
        case GameMode::Sandbox: return "Sandbox";
        case GameMode::Debug: return "Debug";
    }
    return "Unknown";
}

}  // namespace qw
