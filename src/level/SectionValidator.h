#pragma once

#include <string>
#include <vector>

#include "level/TouchItLevel.h"

namespace qw {

// Content checks for a section record beyond what decoding guarantees:
// indices that point somewhere, outlines a physics body can be built from,
// connections that level assembly can tell apart, and sizes that keep the
// physics and the drawing sane. The game runs it on every section it loads.
class SectionValidator {
public:
    // Largest coordinate of any position, offset or path point.
    static constexpr float s_coordinateLimit = 1000.0f;
    // Largest reach of an object's scaled outline from its origin.
    static constexpr float s_sizeLimit = 500.0f;
    // Scale components, in absolute value.
    static constexpr float s_minScale = 0.01f;
    static constexpr float s_maxScale = 100.0f;
    // Of a scaled outline.
    static constexpr double s_minArea = 1e-3;
    static constexpr double s_minEdge = 1e-2;
    static constexpr size_t s_maxOutlinePoints = 2000;
    // Speeds, torques, drags, rates and times.
    static constexpr float s_valueLimit = 1.0e6f;
    static constexpr int s_maxSpawnCount = 100;

    struct Problem {
        std::string where;  // list and index, "Objects[3]"
        std::string what;
    };

    // Every problem found; empty when the section is sound. Animation
    // indexes are checked against animationCount when it is known (>= 0).
    static std::vector<Problem> Check(const TouchItLevel& level, int materialCount, int animationCount = -1);
    // "Objects[3]: Scale ... ; Paths[0]: ...": the problems in one line.
    static std::string Describe(const std::vector<Problem>& problems);

    // Problems of one outline (point list in order), empty when it is a
    // simple polygon with at least three points and non-zero area.
    static std::vector<std::string> CheckOutline(const std::vector<SerializableVector2>& points);
};

}  // namespace qw
