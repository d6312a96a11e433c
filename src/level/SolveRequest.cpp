/*
 * Turns a met solve condition into the Solved state, through the connected countdown or directly.
 * StartCountdown hands Complete to the countdown as its callback, or calls it on the spot when
 * none is connected, so both routes pass the same check.
 */
#include "level/SolveRequest.h"

#include "engine/Trace.h"
#include "flow/GameStateManager.h"
#include "level/SolveCountdown.h"

namespace qw {

namespace {

// Checks InPlay again because the game may have left play while the countdown ran; the state is
// then left alone.
void Complete() {
    GameStateManager* flow = GameStateManager::Instance();
    if (flow != nullptr && SolveRequest::InPlay()) {
        flow->SetState(GameState::Solved);
    }
}

}  // namespace

bool SolveRequest::InPlay() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr &&
           (flow->State() == GameState::Playing || flow->State() == GameState::WaitForPlayerStart);
}

bool SolveRequest::CountdownRunning() {
    const SolveCountdown* countdown = SolveCountdown::Connected();
    return countdown != nullptr && countdown->IsEnabled();
}

void SolveRequest::StartCountdown() {
    Trace::Emit("countdown", {{"running", true}});
    if (SolveCountdown* countdown = SolveCountdown::Connected()) {
        countdown->StartCountdown(&Complete);
    } else {
        Complete();
    }
}

void SolveRequest::StopCountdown() {
    Trace::Emit("countdown", {{"running", false}});
    if (SolveCountdown* countdown = SolveCountdown::Connected()) {
        countdown->StopCountdown();
    }
}

}  // namespace qw
