#pragma once

#include <vector>

#include "engine/Math.h"
#include "input/CameraTarget.h"

namespace qw {

// The rig's zoom-to-fit: with two or more targets the view grows or shrinks
// so every target fits around the centre the camera heads for, within
// MinSize..MaxSize; with fewer it eases back to the rig's screen size.
class CameraZoomToFit {
public:
    bool Enabled = true;
    // Half view heights, world units.
    float MinSize = 3.0f;
    float MaxSize = 400.0f;
    // Room kept around the outermost target, as a share of the fitted size.
    float Margin = 0.15f;
    // Time constant of the size easing, scaled seconds.
    float Smoothness = 0.3f;

    // The half view height for this update.
    float Size(const std::vector<CameraTarget>& targets, Vector2 centre, float baseSize, float currentSize,
               float aspect, float dt);
    bool IsFitting() const { return m_fitting; }
    void Reset() { m_fitting = false; }

private:
    bool m_fitting = false;
};

}  // namespace qw
