#pragma once

#include "engine/physics/Collider.h"

namespace qw {

// An axis-aligned box in the object's frame, centred on the offset.
class BoxCollider : public Collider {
public:
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);

protected:
    void EmitShapes(const Frame& frame, const ShapeSink& sink) const override;

private:
    Vector2 m_size{1.0f, 1.0f};
};

}  // namespace qw
