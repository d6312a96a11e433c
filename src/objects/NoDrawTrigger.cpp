/*
 * Tells whether a point may not be drawn on, by asking the object of each collider near it, on all
 * layers, for a marker that is active and enabled.
 */
#include "objects/NoDrawTrigger.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace qw {

bool NoDrawTrigger::Blocks(const PhysicsWorld& world, Vector2 point, float radius) {
    for (const Collider* c : world.OverlapCircleAll(point, radius, PhysicsLayers::kAllLayers)) {
        const auto* marker = c->gameObject().GetComponent<NoDrawTrigger>();
        if (marker != nullptr && marker->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace qw
