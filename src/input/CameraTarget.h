#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

// One object the camera rig follows. The influences weigh its share of the
// centre on each axis; the offset shifts where it asks the camera to be.
struct CameraTarget {
    Ref<GameObject> TargetObject;
    float TargetInfluenceH = 1.0f;
    float TargetInfluenceV = 1.0f;
    Vector2 TargetOffset;

    Transform* TargetTransform() const {
        GameObject* o = TargetObject.get();
        return o != nullptr && !o->isDestroyed() ? &o->transform() : nullptr;
    }
};

}  // namespace qw
