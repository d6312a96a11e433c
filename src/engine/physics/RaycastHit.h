#pragma once

#include "engine/Math.h"

namespace qw {

class Collider;
class Rigidbody;

// Result of a ray or circle cast; reads false when nothing was hit.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector2 point;     // on the surface that was hit
    Vector2 normal;    // out of that surface
    Vector2 centroid;  // where the cast shape's centre is when it hits (the point, for rays)
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast distance

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace qw
