#pragma once

#include "engine/Math.h"

namespace qw {

// A shake the rig plays: the largest displacement in world units per axis,
// how long it lasts (unscaled seconds) and how fast it trembles.
struct CameraShakePreset {
    Vector2 Strength{0.6f, 0.6f};
    float Duration = 0.4f;
    float Frequency = 18.0f;
};

}  // namespace qw
