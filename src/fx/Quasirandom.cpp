#include "fx/Quasirandom.h"

#include <cmath>

#include "engine/Random.h"

namespace qw {

namespace {

float Frac(float v) { return v - std::floor(v); }

}  // namespace

std::vector<Vector2> Quasirandom::GeneratePoints(int count, Vector2 scale) {
    // Drawn on every call, points or not, so the draws after it do not
    // depend on the count.
    const float s = Random::Range(0.0f, 0.5f);
    std::vector<Vector2> points;
    if (count <= 0) {
        return points;
    }
    points.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        points.push_back({scale.x * (Frac(s + s_a1 * n) - 0.5f), scale.y * (Frac(s + s_a2 * n) - 0.5f)});
    }
    return points;
}

}  // namespace qw
