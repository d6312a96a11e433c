/*
 * Picks the connections at which a section is attached to the one below it and works out the shift
 * between them. Choose sorts both sides into tops and bottoms, branches on their counts and looks
 * for a matching partner; Offset then subtracts the two positions.
 */
#include "level/SectionJoin.h"

#include <vector>

#include "engine/Random.h"
#include "level/TouchItLevel.h"

namespace qw {

namespace {

using Connections = std::vector<const LevelConnectionObject*>;

// The pointers lead into the level's own list, so the result is valid only while that list lives
// and is not changed.
Connections Filter(const TouchItLevel& level, LevelConnectionType a, LevelConnectionType b) {
    Connections out;
    for (const LevelConnectionObject& c : level.Connections) {
        if (c.ConnectionType == a || c.ConnectionType == b) {
            out.push_back(&c);
        }
    }
    return out;
}

const LevelConnectionObject* MatchFor(const Connections& candidates, const LevelConnectionObject& other) {
    for (const LevelConnectionObject* c : candidates) {
        if (c->IsConnectionMatch(other)) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

SectionJoin SectionJoin::Choose(const TouchItLevel* below, const TouchItLevel& section) {
    using T = LevelConnectionType;
    const Connections tops = below != nullptr ? Filter(*below, T::TOPLEFT, T::TOPRIGHT) : Connections{};
    const Connections bottoms = Filter(section, T::BOTTOMLEFT, T::BOTTOMRIGHT);
    const size_t a = tops.size();
    const size_t b = bottoms.size();

    SectionJoin join;
    // No branch covers a lower section without tops, or more than two on a side; both pointers
    // then stay null.
    if (a == 2 && b == 2) {
        join.Bottom = bottoms[static_cast<size_t>(Random::Range(0, 2))];
        join.Top = MatchFor(tops, *join.Bottom);
    } else if (a == 2 && b == 1) {
        join.Bottom = bottoms[0];
        join.Top = MatchFor(tops, *join.Bottom);
    } else if (a == 1 && b == 2) {
        join.Top = tops[0];
        join.Bottom = MatchFor(bottoms, *join.Top);
    } else if (a == 1 && b == 1) {
        join.Bottom = bottoms[0];
        join.Top = tops[0]->IsConnectionMatch(*join.Bottom) ? tops[0] : nullptr;
    } else if (a == 2 && b == 0) {
        join.Top = tops[static_cast<size_t>(Random::Range(0, 2))];
    } else if (a == 1 && b == 0) {
        join.Top = tops[0];
    }
    return join;
}

Vector2 SectionJoin::Offset() const {
    // A top at (2, 10) and a bottom at (-1, 0) give (3, 10). A bottom alone at (3, 1) gives (-3,
    // -1), so a nonzero result does not prove that a top was found.
    const Vector2 top = Top != nullptr ? Top->Position : Vector2();
    const Vector2 bottom = Bottom != nullptr ? Bottom->Position : Vector2();
    return top - bottom;
}

}  // namespace qw
