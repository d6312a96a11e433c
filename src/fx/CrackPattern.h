#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

// The look of a crack: branching lines around the origin within a radius of
// about one unit, drawn as thin strips and clipped to the outline of the
// object they sit on, so no part of a crack hangs over its edge.
class CrackPattern {
public:
    enum class Kind {
        Ice,   // a star of straight splits joined by a web, for shatterable objects
        Dirt,  // a few jagged, thicker branches, for chippable ones
    };
    using Polyline = std::vector<Vector2>;

    struct Mesh {
        std::vector<Vector2> vertices;
        std::vector<int> indices;
    };

    // The same lines every time for a kind; callers vary cracks by rotating them.
    static const std::vector<Polyline>& Lines(Kind kind);
    // Line width in pattern units.
    static float Width(Kind kind);
    // The parts of the lines inside the outline (any winding, concave allowed).
    static std::vector<Polyline> Clip(const std::vector<Polyline>& lines, const std::vector<Vector2>& outline);
    // Strips of the given width along the lines; the ends of each line taper.
    static Mesh Strips(const std::vector<Polyline>& lines, float width);
};

}  // namespace qw
