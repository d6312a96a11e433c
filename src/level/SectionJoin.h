#pragma once

#include "level/LevelConnectionObject.h"

namespace qw {

class TouchItLevel;

// Where a section meets the one below it: the lower section's top
// connection and the upper section's bottom connection. Either may be
// missing; only a pair with a top moves the upper section.
struct SectionJoin {
    const LevelConnectionObject* Top = nullptr;
    const LevelConnectionObject* Bottom = nullptr;

    // Chooses the pair by how many top and bottom connections the two have.
    // Draws from the global random generator only where a side has two
    // connections to choose from, so a seeded load repeats exactly.
    static SectionJoin Choose(const TouchItLevel* below, const TouchItLevel& section);

    // How far the section's file origin lies from the origin of the one
    // below: top position minus bottom position, each (0, 0) when missing.
    Vector2 Offset() const;
};

}  // namespace qw
