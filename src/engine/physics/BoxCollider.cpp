/*
 * Supplies a box to Collider's rebuild: the four corners around the offset are mapped into the
 * body's frame and handed on as one Box2D polygon.
 */
#include "engine/physics/BoxCollider.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PolygonDecomposition.h"

namespace qw {

void BoxCollider::SetSize(Vector2 size) {
    m_size = size;
    Rebuild();
}

void BoxCollider::EmitShapes(const Frame& frame, const ShapeSink& sink) const {
    const Vector2 h = m_size * 0.5f;
    const Vector2 c = offset();
    const PolygonDecomposition::Polygon corners = {frame.Map(c + Vector2(-h.x, -h.y)), frame.Map(c + Vector2(h.x, -h.y)),
                                                   frame.Map(c + Vector2(h.x, h.y)), frame.Map(c + Vector2(-h.x, h.y))};
    // A box that fails this check emits nothing, which leaves the collider without fixtures until
    // a later rebuild succeeds.
    if (!PolygonDecomposition::IsUsablePiece(corners)) {
        return;
    }
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = ToB2(corners[static_cast<size_t>(i)]);
    }
    b2PolygonShape box;
    box.Set(points, 4);
    sink(box);
}

}  // namespace qw
