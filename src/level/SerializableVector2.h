/*
 * Pairs two floats and stands in for a Vector2 in either direction without a cast.
 */
#pragma once

#include "engine/Math.h"

namespace qw {

// The two-float vector the object and hint records store.
struct SerializableVector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr SerializableVector2() = default;
    constexpr SerializableVector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr SerializableVector2(Vector2 v) : x(v.x), y(v.y) {}
    // Explicit because z is dropped: (1, 2, 5) becomes (1, 2), and ToVector3 then gives (1, 2, 0).
    constexpr explicit SerializableVector2(Vector3 v) : x(v.x), y(v.y) {}

    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 ToVector3() const { return {x, y, 0.0f}; }

    constexpr bool operator==(const SerializableVector2&) const = default;
};

}  // namespace qw
