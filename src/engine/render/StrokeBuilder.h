#pragma once

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderVertex.h"

namespace qw {

// Turns a polyline into a triangle strip. Corners are mitred; corners too
// sharp for a mitre get a bevel, so a stroke never spikes or leaves a notch.
// Texture u runs along the stroke, v across it (0 on the left side).
class StrokeBuilder {
public:
    struct Point {
        Vector2 position;
        float width = 0.1f;
        Color color;
    };

    // A mitre may reach this many half-widths from its corner before it is bevelled.
    static constexpr float s_miterLimit = 2.0f;

    // Appends the stroke; `uPerUnit` is how many texture repeats one unit of length holds.
    static void Build(std::span<const Point> points, bool loop, float uPerUnit, std::vector<RenderVertex>& vertices,
                      std::vector<int>& indices);
};

}  // namespace qw
