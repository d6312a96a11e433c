#pragma once

#include "engine/Component.h"
#include "flow/FlowPlayerAids.h"

namespace qw {

// What the game flow asks of the goal indicator, the dead zone and the height
// line, passed on to whichever of them exist. Registers itself with the game
// flow while it lives.
class PlayerAidsFlowAdapter : public Component, public FlowPlayerAids {
public:
    void SetGoalIndicatorActive(bool active) override;
    void SetDeadzoneActive(bool active) override;
    void SetHeightLineActive(bool active) override;
    void ResetDeadzoneHeight(float height) override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qw
