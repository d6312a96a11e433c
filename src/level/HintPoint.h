#pragma once

#include "level/SectionEnums.h"
#include "level/SerializableVector2.h"

namespace qw {

// One timed point of a recorded hint stroke.
struct HintPoint {
    SerializableVector2 Position;
    float Time = 0.0f;
    HintPointType PointType = HintPointType::Start;

    bool operator==(const HintPoint&) const = default;
};

}  // namespace qw
