#pragma once

#include <vector>

namespace qw {

class TouchItLevel;

// Daily-like stacks that between them hold every section of the daily pool:
// a start section, one middle section, an end section, each joined to the
// next by its connections (or a start straight onto an end when no middle
// is left to carry it). Records keep their pool order; the choice prefers
// sections not yet covered, so the set stays small.
class PoolCover {
public:
    // `pool`: records with their Id set; null entries are skipped.
    static std::vector<std::vector<int>> Stacks(const std::vector<const TouchItLevel*>& pool);
    // Some top connection of `lower` meets some bottom connection of `upper`.
    static bool Joins(const TouchItLevel& lower, const TouchItLevel& upper);
};

}  // namespace qw
