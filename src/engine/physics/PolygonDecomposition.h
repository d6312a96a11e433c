#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

// Splits simple polygons (concave allowed, either winding) into convex
// pieces small enough for Box2D. Pure functions over point lists.
class PolygonDecomposition {
public:
    using Polygon = std::vector<Vector2>;

    // Signed area: positive for counter-clockwise points.
    static float SignedArea(const Polygon& polygon);

    // Ear-clipping triangulation. Repeated and collinear points are dropped
    // first; the triangles are counter-clockwise whatever the input winding.
    static std::vector<Polygon> Triangulate(const Polygon& polygon);

    // Triangulates, then merges neighbouring triangles across their shared
    // diagonals while the union stays convex and within maxVertices.
    // The pieces cover exactly the polygon and are counter-clockwise.
    static std::vector<Polygon> ConvexPieces(const Polygon& polygon, int maxVertices);

    // Whether Box2D accepts the points as a polygon: at least three points
    // apart by more than its weld distance and a hull with real area.
    static bool IsUsablePiece(const Polygon& piece);

    // The points to hand to Box2D for a usable piece: the piece itself when
    // Box2D's hull walk closes on it, else its hull without the nearly
    // collinear points that made the walk go round (a chipped sliver can do
    // that, and Box2D aborts), else nothing.
    static Polygon ShapePoints(const Polygon& piece);
};

}  // namespace qw
