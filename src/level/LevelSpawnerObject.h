#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/SectionEnums.h"
#include "level/TouchItObject.h"

namespace qw {

class LevelSpawner;

// An object spawner: restores TIObject again and again inside its area.
struct LevelSpawnerObject {
    Vector2 Position;
    Vector2 Offset;
    LevelSpawnerTriggerShape Shape = LevelSpawnerTriggerShape::Circle;
    float Radius = 0.0f;
    Vector2 Size;
    bool DestroyOutsideRadius = false;
    float Rate = 0.0f;
    int MaxCount = 0;
    TouchItObject TIObject;

    qw::Ref<LevelSpawner> Ref;  // run-time link, never stored

    bool operator==(const LevelSpawnerObject&) const = default;
};

}  // namespace qw
