#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

class PhysicsWorld;

// Marks an area where the player may not draw; the drawing asks Blocks for
// every point of a stroke.
class NoDrawTrigger : public Component {
public:
    // Whether any collider within `radius` of the point belongs to an object that carries one.
    static bool Blocks(const PhysicsWorld& world, Vector2 point, float radius);
};

}  // namespace qw
