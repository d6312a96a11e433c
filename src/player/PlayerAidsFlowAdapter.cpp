/*
 * Forwards the game flow's requests to the goal indicator, the dead zone and the height line. Each
 * call looks its target up anew, so an aid may appear or go at any time, and a request made while
 * it is absent is dropped and not repeated later.
 */
#include "player/PlayerAidsFlowAdapter.h"

#include "flow/GameStateManager.h"
#include "player/PlayerDeadzone.h"
#include "player/PlayerGoalIndicator.h"
#include "player/PlayerHeightLine.h"

namespace qw {

void PlayerAidsFlowAdapter::SetGoalIndicatorActive(bool active) {
    if (PlayerGoalIndicator* indicator = PlayerGoalIndicator::Instance()) {
        indicator->SetActive(active);
    }
}

void PlayerAidsFlowAdapter::SetDeadzoneActive(bool active) {
    if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
        deadzone->SetActive(active);
    }
}

void PlayerAidsFlowAdapter::SetHeightLineActive(bool active) {
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->SetActive(active);
    }
}

void PlayerAidsFlowAdapter::ResetDeadzoneHeight(float height) {
    if (PlayerDeadzone* deadzone = PlayerDeadzone::Instance()) {
        deadzone->ResetHeight(height);
    }
}

// Paired with the Disconnect in OnDestroy, so that the flow does not go on calling an adapter that
// is gone.
void PlayerAidsFlowAdapter::Awake() { GameStateManager::Connect<FlowPlayerAids>(&FlowSeams::PlayerAids, this); }

void PlayerAidsFlowAdapter::OnDestroy() { GameStateManager::Disconnect<FlowPlayerAids>(&FlowSeams::PlayerAids, this); }

}  // namespace qw
