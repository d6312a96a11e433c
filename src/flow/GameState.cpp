/*
 * Maps each game flow state to a string literal, so the result needs no freeing and stays valid
 * for the whole run. GameStateManager uses it for the trace and its error messages.
 */
#include "flow/GameState.h"

namespace qw {

// A new enumerator needs its own case here, or it falls through the switch and shows as "Unknown",
// as would a cast value such as 17.
const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Invalid: return "Invalid";
        case GameState::Initialize: return "Initialize";
        case GameState::Setup: return "Setup";
        case GameState::WaitForPlayerStart: return "WaitForPlayerStart";
        case GameState::Playing: return "Playing";
        case GameState::CapturePlaytime: return "CapturePlaytime";
        case GameState::Solved: return "Solved";
        case GameState::Failed: return "Failed";
        case GameState::ShowResults: return "ShowResults";
        case GameState::ReportAnalytics: return "ReportAnalytics";
        case GameState::ShowAd: return "ShowAd";
        case GameState::WaitForEndGameChoice: return "WaitForEndGameChoice";
        case GameState::Retry: return "Retry";
        case GameState::Restart: return "Restart";
        case GameState::NextLevel: return "NextLevel";
        case GameState::Cleanup: return "Cleanup";
        case GameState::Finished: return "Finished";
    }
    return "Unknown";
}

}  // namespace qw
