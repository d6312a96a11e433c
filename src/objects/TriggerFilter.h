#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace qw {

class GameObject;

// Which objects a trigger reacts to: with a layer mask, only an object
// whose layer bit is the whole mask (so a mask of two layers lets nothing
// through); with a filter object, only that object.
struct TriggerFilter {
    Ref<GameObject> FilterObject;
    uint32_t FilterLayer = 0;
    // A filter object was set; it still filters after the object is gone.
    bool HasFilterObject = false;

    void SetFilterObject(GameObject* object);
    bool Accepts(const GameObject& object) const;

    // The mask of the named layers.
    static uint32_t MaskOf(const std::vector<std::string>& layers);
};

}  // namespace qw
