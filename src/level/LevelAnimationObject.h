#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class LevelAnimation;

// A decorative animated figure; Radius 0 keeps it always active.
struct LevelAnimationObject {
    Vector2 Position;
    int AnimationIndex = 0;
    float Radius = 0.0f;
    Vector2 Offset;

    qw::Ref<LevelAnimation> Ref;  // run-time link, never stored

    bool operator==(const LevelAnimationObject&) const = default;
};

}  // namespace qw
