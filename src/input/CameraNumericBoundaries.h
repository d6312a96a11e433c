#pragma once

namespace qw {

// The rig's numeric limit: the bottom edge of the view never goes below
// BottomBoundary while it is enabled.
class CameraNumericBoundaries {
public:
    bool Enabled = false;
    float BottomBoundary = -5000.0f;

    // The camera height that keeps a view of half height `size` above the limit.
    float Hold(float y, float size) const { return Enabled && y - size < BottomBoundary ? BottomBoundary + size : y; }
};

}  // namespace qw
