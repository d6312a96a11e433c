#pragma once

#include "engine/physics/Collider.h"

namespace qw {

// A circle; the radius grows with the larger of the world scale's axes.
class CircleCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void EmitShapes(const Frame& frame, const ShapeSink& sink) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace qw
