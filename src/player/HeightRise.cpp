/*
 * Eases a height from start to target by putting the elapsed share of unscaled time through a
 * curve.
 */
#include "player/HeightRise.h"

#include "engine/Math.h"
#include "engine/Time.h"

namespace qw {

float HeightRise::Step(float start, float target, float startTime, float duration,
                       const GameplayData::EasingCurve& curve, bool& moving) {
    const float t = (Time::unscaledTime() - startTime) / duration;
    // At t = 1 exactly the curve still decides. The flag is only ever cleared here, so the caller
    // sets it when a rise begins.
    if (t > 1.0f) {
        moving = false;
        return target;
    }
    return Lerp(start, target, curve.Evaluate(t));
}

}  // namespace qw
