#pragma once

#include "engine/render/Affine2.h"

namespace qw {

// How the renderers being drawn map to the output: world units (or overlay
// pixels) to output pixels.
struct RenderView {
    Affine2 toScreen;
    float pixelsPerUnit = 1.0f;
    // Overlay renderers have y down in pixels; world renderers have y up.
    bool yDown = false;
};

}  // namespace qw
