#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace qw {

// One or more simple polygons (concave allowed, either winding), each split
// into convex Box2D pieces of at most 8 vertices.
class PolygonCollider : public Collider {
public:
    using Path = std::vector<Vector2>;

    int pathCount() const { return static_cast<int>(m_paths.size()); }
    const Path& GetPath(int index) const { return m_paths.at(static_cast<size_t>(index)); }
    void SetPath(int index, Path points);
    void SetPathCount(int count);
    // Replaces every path with this one.
    void SetPoints(Path points);
    // The convex pieces in the object's local frame, as Box2D gets them.
    const std::vector<Path>& pieces() const { return m_pieces; }

protected:
    void EmitShapes(const Frame& frame, const ShapeSink& sink) const override;

private:
    void Decompose();

    std::vector<Path> m_paths;
    std::vector<Path> m_pieces;
};

}  // namespace qw
