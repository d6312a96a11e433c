#include "input/CameraLevelFraming.h"

#include <algorithm>

namespace qw {

namespace {

// One axis: centred when the view is wider than the span, else kept inside it.
float HoldAxis(float centre, float half, float low, float high) {
    if (high - low <= 2.0f * half) {
        return (low + high) * 0.5f;
    }
    return std::clamp(centre, low + half, high - half);
}

}  // namespace

Vector2 CameraLevelFraming::Hold(Vector2 centre, float halfWidth, float halfHeight) const {
    if (!Bounds) {
        return centre;
    }
    const Rect& b = *Bounds;
    return {HoldAxis(centre.x, halfWidth, b.x - Margin, b.x + b.width + Margin),
            HoldAxis(centre.y, halfHeight, b.y - Margin, b.y + b.height + Margin)};
}

}  // namespace qw
