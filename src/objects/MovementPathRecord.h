#pragma once

#include <vector>

#include "engine/Math.h"
#include "objects/MovementPathTypes.h"

namespace qw {

// How one object follows its path, as a section stores it and the moving
// object holds it. Points are offsets from the object's starting position.
struct MovementPathRecord {
    std::vector<Vector2> Points;
    MovementTypes MovementType = MovementTypes::MoveTowards;
    PathTypes PathType = PathTypes::LINEAR;
    MovementDirection StartingDirection = MovementDirection::Forward;
    float Speed = 0.0f;          // path units per scaled second
    float PauseDuration = 0.0f;  // real seconds at each turning point
    bool IsEnabled = false;

    bool operator==(const MovementPathRecord&) const = default;
};

}  // namespace qw
