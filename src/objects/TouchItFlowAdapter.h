#pragma once

#include "engine/Component.h"
#include "flow/FlowLevelObjects.h"

namespace qw {

// The level objects as the game flow sees them: every live TouchIt. Registers
// itself with the game flow while it lives.
class TouchItFlowAdapter : public Component, public FlowLevelObjects {
public:
    void Setup() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qw
