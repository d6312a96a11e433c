/*
 * Scans the stacked bottoms upward and keeps the last one reached; a point below them all still
 * counts as section 0.
 */
#include "solve/SectionPlacement.h"

namespace qw {

int SectionPlacement::IndexAt(const std::vector<SectionPlacement>& sections, Vector2 world) {
    int index = sections.empty() ? -1 : 0;
    for (size_t i = 1; i < sections.size(); ++i) {
        if (world.y >= sections[i].bottom) {
            index = static_cast<int>(i);
        }
    }
    return index;
}

}  // namespace qw
