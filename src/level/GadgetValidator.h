#pragma once

#include <vector>

#include "level/SectionValidator.h"

namespace qw {

class TouchItMaterialList;

// Checks that every gadget of a section has what it works with: a magnet a
// body above it, a trigger that waits for one object that object, a spawner
// its template, a gear its hinge, a physics button something to switch.
// Runs on a section whose indices SectionValidator found sound.
class GadgetValidator {
public:
    static std::vector<SectionValidator::Problem> Check(const TouchItLevel& level, const TouchItMaterialList& materials);
};

}  // namespace qw
