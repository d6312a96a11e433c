/*
 * Turns polygon paths into convex Box2D shapes in two stages. Each setter edits the paths, then
 * splits them all again into cached local pieces before calling Rebuild. EmitShapes reads only
 * those pieces, so changing a path without Decompose would leave the old outline in use.
 */
#include "engine/physics/PolygonCollider.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PolygonDecomposition.h"

namespace qw {

void PolygonCollider::SetPath(int index, Path points) {
    if (index < 0) {
        return;
    }
    // With one path stored, setting index 3 grows the list to four and leaves 1 and 2 empty.
    if (static_cast<size_t>(index) >= m_paths.size()) {
        m_paths.resize(static_cast<size_t>(index) + 1);
    }
    m_paths[static_cast<size_t>(index)] = std::move(points);
    Decompose();
    Rebuild();
}

void PolygonCollider::SetPathCount(int count) {
    m_paths.resize(static_cast<size_t>(std::max(0, count)));
    Decompose();
    Rebuild();
}

void PolygonCollider::SetPoints(Path points) {
    m_paths.assign(1, std::move(points));
    Decompose();
    Rebuild();
}

void PolygonCollider::Decompose() {
    m_pieces.clear();
    for (const Path& path : m_paths) {
        // The vertex cap matches the fixed-size array that EmitShapes fills.
        auto pieces = PolygonDecomposition::ConvexPieces(path, b2_maxPolygonVertices);
        m_pieces.insert(m_pieces.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    }
}

void PolygonCollider::EmitShapes(const Frame& frame, const ShapeSink& sink) const {
    b2Vec2 points[b2_maxPolygonVertices];
    Path mapped;
    for (const Path& piece : m_pieces) {
        mapped.clear();
        for (const Vector2& p : piece) {
            // The offset is added before mapping, so the frame transforms it along with the point.
            mapped.push_back(frame.Map(p + offset()));
        }
        // Pieces fine in local space may collapse under a tiny scale.
        const Path usable = PolygonDecomposition::ShapePoints(mapped);
        if (usable.empty()) {
            continue;
        }
        for (size_t i = 0; i < usable.size(); ++i) {
            points[i] = ToB2(usable[i]);
        }
        b2PolygonShape shape;
        shape.Set(points, static_cast<int32>(usable.size()));
        sink(shape);
    }
}

}  // namespace qw
