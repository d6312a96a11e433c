#pragma once

#include <cmath>

#include "engine/Math.h"

namespace qw {

// Unsigned angles between directions.
class VectorAngle {
public:
    // Degrees between a and b, 0 to 180; 0 when either is zero.
    static float Between(Vector2 a, Vector2 b) {
        const float denominator = a.Magnitude() * b.Magnitude();
        if (denominator < 1e-12f) {
            return 0.0f;
        }
        return std::acos(Clamp(Vector2::Dot(a, b) / denominator, -1.0f, 1.0f)) * kRad2Deg;
    }
};

}  // namespace qw
