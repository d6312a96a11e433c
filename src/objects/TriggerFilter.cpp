/*
 * Checks an object's layer and then its identity; a condition that is not set lets the object
 * pass.
 */
#include "objects/TriggerFilter.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsLayers.h"

namespace qw {

void TriggerFilter::SetFilterObject(GameObject* object) {
    FilterObject = object != nullptr ? object->ref() : Ref<GameObject>();
    HasFilterObject = object != nullptr;
}

bool TriggerFilter::Accepts(const GameObject& object) const {
    // This compares for equality, not overlap: layer 3 gives 8, which passes a mask of 8 but not
    // 12.
    if (FilterLayer != 0 && (1u << object.layer()) != FilterLayer) {
        return false;
    }
    return !HasFilterObject || FilterObject.get() == &object;
}

uint32_t TriggerFilter::MaskOf(const std::vector<std::string>& layers) {
    uint32_t mask = 0;
    for (const std::string& name : layers) {
        const int layer = PhysicsLayers::NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    // An empty list gives 0, which Accepts takes as no layer condition.
    return mask;
}

}  // namespace qw
