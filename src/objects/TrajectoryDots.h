#pragma once

#include <memory>

namespace qw {

class Texture;

// The dotted line of flight previews, path lines and slider lines: one round
// dot per repeat with a gap as long as the dot, made once.
class TrajectoryDots {
public:
    static std::shared_ptr<qw::Texture> Dots();
    // Repeats per unit of length that keep the dots round on a line this wide.
    static float RepeatsPerUnit(float width) { return width > 0.0f ? 0.5f / width : 1.0f; }
};

}  // namespace qw
