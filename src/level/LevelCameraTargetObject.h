#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/SectionEnums.h"

namespace qw {

class LevelCameraTarget;

// A camera influence point or zoom area.
struct LevelCameraTargetObject {
    Vector2 Position;
    Vector2 Offset;
    float Radius = 0.0f;
    qw::CameraTargetType CameraTargetType = qw::CameraTargetType::Influence;

    qw::Ref<LevelCameraTarget> Ref;  // run-time link, never stored

    bool operator==(const LevelCameraTargetObject&) const = default;
};

}  // namespace qw
