#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

// Where one section of the loaded level sits: the world position of its
// file origin (the stacking offset) and the height from which the level is
// in it. Sections are stacked bottom first, so a point belongs to the
// highest section whose bottom lies below it.
struct SectionPlacement {
    int id = 0;
    Vector2 offset;
    float bottom = 0.0f;

    // The index of the section a world point is in; -1 with no sections.
    static int IndexAt(const std::vector<SectionPlacement>& sections, Vector2 world);
};

}  // namespace qw
