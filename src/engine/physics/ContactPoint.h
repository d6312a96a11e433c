#pragma once

#include "engine/Math.h"

namespace qw {

// One point of a contact, seen from the collider receiving the callback:
// the normal points out of the other collider's surface towards this one.
struct ContactPoint {
    Vector2 point;
    Vector2 normal;
    // The other side's velocity at the point minus this side's, before the
    // solver resolved the contact.
    Vector2 relativeVelocity;
    // Negative while the surfaces overlap.
    float separation = 0.0f;
};

}  // namespace qw
