#pragma once

// An object record for the scene benchmarks, as a section file would hold it.
#include <vector>

#include "level/TouchItLevel.h"

namespace qw::bench {

inline TouchItObject Record(int id, int material, Vector2 position, const std::vector<Vector2>& outline) {
    TouchItObject o;
    o.Id = id;
    o.Material = material;
    o.Position = position;
    o.Scale = Vector2(1, 1);
    o.Points.assign(outline.begin(), outline.end());
    o.JointObject = -1;
    o.ConnectedObject = -1;
    return o;
}

}  // namespace qw::bench
