/*
 * Polls each frame for a cleared level and moves the game flow to Solved, by way of the solve
 * countdown when one is connected and directly when none is.
 */
#include "level/TouchItObserver.h"

#include "flow/GameStateManager.h"
#include "level/SolveCountdown.h"
#include "objects/TouchIt.h"

namespace qw {

namespace {

bool Playing() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr && flow->State() == GameState::Playing;
}

}  // namespace

void TouchItObserver::Update() {
    SolveCountdown* countdown = SolveCountdown::Connected();
    // An enabled countdown holds the check off, so later frames do not start it again while it
    // runs.
    if (!Playing() || (countdown != nullptr && countdown->IsEnabled()) || !TouchIt::IsSolved()) {
        return;
    }
    if (countdown != nullptr) {
        countdown->StartCountdown(&TouchItObserver::OnCountdownComplete);
    } else {
        OnCountdownComplete();
    }
}

void TouchItObserver::OnCountdownComplete() {
    // The level may have changed while the countdown ran.
    if (TouchIt::IsSolved() && Playing()) {
        GameStateManager::Instance()->SetState(GameState::Solved);
    }
}

}  // namespace qw
