/*
 * Supplies a circle to Collider's rebuild, centred on the offset mapped into the body's frame.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>

#include "engine/physics/PhysicsConvert.h"

namespace qw {

void CircleCollider::SetRadius(float radius) {
    m_radius = radius;
    Rebuild();
}

void CircleCollider::EmitShapes(const Frame& frame, const ShapeSink& sink) const {
    // A radius of 0.5 under a scale of (2, -3) becomes 1.5.
    const float radius = m_radius * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // Written as a negation so that a NaN radius is dropped too.
    if (!(radius > 0.0f)) {
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(frame.Map(offset()));
    circle.m_radius = radius;
    sink(circle);
}

}  // namespace qw
