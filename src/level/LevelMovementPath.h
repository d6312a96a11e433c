#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "objects/MovementPathRecord.h"

namespace qw {

// The path one object of the section follows, and which object it is.
struct LevelMovementPath : MovementPathRecord {
    int ObjectIndex = 0;

    Ref<GameObject> ObjectRef;  // run-time link, never stored

    bool operator==(const LevelMovementPath&) const = default;
};

}  // namespace qw
