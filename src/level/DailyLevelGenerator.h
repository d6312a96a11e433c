#pragma once

#include <vector>

namespace qw {

class TouchItLevel;

// Chooses the sections of a daily level from a pool of decoded section
// records: a start section, middle sections that keep the climb within two
// section widths of the middle, and an end section. Every choice draws from
// the global random generator in a fixed order, so one seed and one pool
// always give the same level.
class DailyLevelGenerator {
public:
    // `pool` in list order (entries may be null: sections that failed to
    // load take no part). Returns section numbers, bottom first; shorter
    // than sectionCount when the pools run dry, empty without a start section.
    static std::vector<int> Choose(const std::vector<const TouchItLevel*>& pool, int sectionCount);
};

}  // namespace qw
