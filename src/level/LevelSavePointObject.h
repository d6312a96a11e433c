#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class LevelSavePoint;

// A checkpoint of a section.
struct LevelSavePointObject {
    Vector2 Position;
    Vector2 TriggerOffset;
    float Radius = 0.0f;
    int Id = 0;

    qw::Ref<LevelSavePoint> Ref;  // run-time link, never stored

    bool operator==(const LevelSavePointObject&) const = default;
};

}  // namespace qw
