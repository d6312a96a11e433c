#pragma once

#include "flow/GameplayData.h"

namespace qw {

// The eased rise the height line and the dead zone share: from a start height
// to a target over a fixed span of unscaled time.
class HeightRise {
public:
    // The height now for a rise begun at startTime; `moving` turns false once
    // the span is over, and the height is then the target.
    static float Step(float start, float target, float startTime, float duration,
                      const GameplayData::EasingCurve& curve, bool& moving);
};

}  // namespace qw
