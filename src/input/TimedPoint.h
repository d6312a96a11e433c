#pragma once

#include "engine/Math.h"
#include "input/PointType.h"

namespace qw {

// One accepted stroke point of a recording, with its time since the recording began.
struct TimedPoint {
    float PointTime = 0.0f;
    Vector2 Point;
    qw::PointType PointType = qw::PointType::Begin;

    bool operator==(const TimedPoint&) const = default;
};

}  // namespace qw
