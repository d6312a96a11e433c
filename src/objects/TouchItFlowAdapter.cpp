/*
 * Passes the flow's setup request to the static TouchIt::Setup, and stays connected as its
 * LevelObjects from Awake until OnDestroy.
 */
#include "objects/TouchItFlowAdapter.h"

#include "flow/GameStateManager.h"
#include "objects/TouchIt.h"

namespace qw {

void TouchItFlowAdapter::Setup() { TouchIt::Setup(); }

void TouchItFlowAdapter::Awake() { GameStateManager::Connect<FlowLevelObjects>(&FlowSeams::LevelObjects, this); }

void TouchItFlowAdapter::OnDestroy() { GameStateManager::Disconnect<FlowLevelObjects>(&FlowSeams::LevelObjects, this); }

}  // namespace qw
