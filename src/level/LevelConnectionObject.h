#pragma once

#include "engine/Math.h"
#include "level/SectionEnums.h"

namespace qw {

// A point where a section joins its neighbour.
struct LevelConnectionObject {
    LevelConnectionType ConnectionType = LevelConnectionType::TOPLEFT;
    Vector2 Position;

    // A bottom connection meets the top connection on the opposite side of
    // the section below it, and the reverse.
    bool IsConnectionMatch(const LevelConnectionObject& c) const;

    bool operator==(const LevelConnectionObject&) const = default;
};

}  // namespace qw
