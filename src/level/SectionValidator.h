#pragma once

#include <string>
#include <vector>

#include "level/TouchItLevel.h"

namespace qw {

// Content checks for a section record beyond what decoding guarantees:
// indices that point somewhere, outlines a physics body can be built from,
// connections that level assembly can tell apart.
class SectionValidator {
public:
    struct Problem {
        std::string where;  // list and index, "Objects[3]"
        std::string what;
    };

    // Every problem found; empty when the section is sound.
    static std::vector<Problem> Check(const TouchItLevel& level, int materialCount);

    // Problems of one outline (point list in order), empty when it is a
    // simple polygon with at least three points and non-zero area.
    static std::vector<std::string> CheckOutline(const std::vector<SerializableVector2>& points);
};

}  // namespace qw
