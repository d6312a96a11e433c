#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

// Points spread evenly but without a grid (the R2 low-discrepancy sequence),
// so scattered scenery neither clumps nor lines up.
class Quasirandom {
public:
    // The inverse of the plastic number, and its square.
    static constexpr float s_a1 = 0.7548776f;
    static constexpr float s_a2 = 0.5698402f;

    // count points in the rectangle of size scale centred on the origin,
    // from a start drawn once from the global generator.
    static std::vector<Vector2> GeneratePoints(int count, Vector2 scale);
};

}  // namespace qw
