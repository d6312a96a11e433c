#pragma once

#include <cmath>

#include "engine/Math.h"

namespace qw {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Renderers compose
// one per draw (local to world to pixels) instead of walking the transform
// chain for every vertex.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This map applied after `inner`.
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,   b * inner.a + d * inner.b,   a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,   a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    // Scale, then rotate counter-clockwise by degrees, then move: the same
    // order as Transform::TransformPoint.
    static Affine2 FromPose(Vector2 position, float degrees, Vector2 scale) {
        const float r = degrees * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {scale.x * cs, scale.x * sn, -scale.y * sn, scale.y * cs, position.x, position.y};
    }
    static constexpr Affine2 ScaleOffset(float sx, float sy, float ox, float oy) { return {sx, 0, 0, sy, ox, oy}; }
};

}  // namespace qw
