#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/SectionEnums.h"

namespace qw {

// The path one object of the section follows. Points are offsets from the
// object's starting position.
struct LevelMovementPath {
    std::vector<Vector2> Points;
    MovementTypes MovementType = MovementTypes::MoveTowards;
    PathTypes PathType = PathTypes::LINEAR;
    MovementDirection StartingDirection = MovementDirection::Forward;
    float Speed = 0.0f;
    float PauseDuration = 0.0f;
    int ObjectIndex = 0;
    bool IsEnabled = false;

    Ref<GameObject> ObjectRef;  // run-time link, never stored

    bool operator==(const LevelMovementPath&) const = default;
};

}  // namespace qw
