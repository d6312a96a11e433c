#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

// The Voronoi cells of a set of sites, cut to a rectangle. Each cell is the
// rectangle clipped by the half-planes nearer its site than any other, so
// cells are convex and counter-clockwise. Lloyd relaxation moves every site
// to its cell's centroid and recomputes, evening the cell sizes out.
class VoronoiDiagram {
public:
    using Polygon = std::vector<Vector2>;

    VoronoiDiagram(std::vector<Vector2> sites, Rect bounds, int relaxations = 0);

    // Sites outside the rectangle are dropped before the cells are built.
    const std::vector<Vector2>& sites() const { return m_sites; }
    // cells()[i] belongs to sites()[i].
    const std::vector<Polygon>& cells() const { return m_cells; }
    const Rect& bounds() const { return m_bounds; }

    void Relax(int iterations);

    // Area-weighted centroid of a simple polygon (its vertex average when degenerate).
    static Vector2 Centroid(const Polygon& polygon);
    static float Area(const Polygon& polygon);

private:
    void BuildCells();

    std::vector<Vector2> m_sites;
    std::vector<Polygon> m_cells;
    Rect m_bounds;
};

}  // namespace qw
