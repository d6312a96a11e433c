#pragma once

#include <vector>

#include "level/HintPoint.h"

namespace qw {

// The drawing shown as a section's hint.
struct TouchItHint {
    std::vector<HintPoint> Points;

    bool operator==(const TouchItHint&) const = default;
};

}  // namespace qw
