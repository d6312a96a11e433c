#pragma once

#include <optional>

#include "engine/Math.h"

namespace qw {

// Keeps the view on the level: a view narrower than the level stays inside
// its sides, a wider one is centred on it, and likewise from bottom to top,
// so the start of a level shows the level and the way up rather than sky
// beside or below it. Margin is how far past the level the view may look.
class CameraLevelFraming {
public:
    std::optional<Rect> Bounds;  // the level's extents; none when no level is loaded
    float Margin = 1.0f;

    // The view centre that keeps a view of these half sizes on the level.
    Vector2 Hold(Vector2 centre, float halfWidth, float halfHeight) const;
};

}  // namespace qw
