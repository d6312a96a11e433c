#pragma once

#include "engine/Math.h"

namespace qw {

// The closest points of two colliders. pointB = pointA + normal * distance,
// so with overlapping colliders the distance is negative (the depth) and
// the normal still points the way B would move to leave A.
struct ColliderDistance {
    float distance = 0.0f;
    Vector2 pointA;
    Vector2 pointB;
    Vector2 normal;
    bool isOverlapped = false;
    bool isValid = false;  // false when either collider has no shape in the world
};

}  // namespace qw
