#pragma once

#include "engine/Math.h"

namespace qw {

// One corner of a drawn triangle before it is mapped to pixels.
struct RenderVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

}  // namespace qw
