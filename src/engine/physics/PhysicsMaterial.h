#pragma once

namespace qw {

// Surface response of a collider. Box2D mixes two touching surfaces as
// sqrt(frictionA * frictionB) and max(bouncinessA, bouncinessB).
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;

    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace qw
