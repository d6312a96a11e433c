/*
 * Checks how a section's connection types answer the direction queries of TouchItLevel, and which
 * corner of one section fits which corner of another. The first test fills nothing but Connections
 * and compares eight queries per row; the second tries all 16 ordered pairs of the four corners.
 * Positions keep their default in both tests, so the answers rest on the types.
 */
#include <gtest/gtest.h>

#include "level/TouchItLevel.h"

namespace qw {
namespace {

using T = LevelConnectionType;

TEST(SectionConnections, QueriesFollowTheConnectionTypes) {
    const struct {
        std::vector<T> types;
        // The rows are positional, so a change of order here must be made in each row too. For
        // BOTTOMLEFT with TOPRIGHT, having a bottom and a top corner rules out start and end,
        // leaving leftToRight and topRight true.
        bool start, end, leftToRight, rightToLeft, leftToLeft, rightToRight, topLeft, topRight;
    } cases[] = {
        {{}, false, false, false, false, false, false, false, false},
        {{T::TOPRIGHT}, true, false, false, false, false, false, false, true},
        {{T::TOPLEFT, T::TOPRIGHT}, true, false, false, false, false, false, true, true},
        {{T::BOTTOMLEFT}, false, true, false, false, false, false, false, false},
        {{T::BOTTOMLEFT, T::TOPRIGHT}, false, false, true, false, false, false, false, true},
        {{T::BOTTOMRIGHT, T::TOPLEFT}, false, false, false, true, false, false, true, false},
        {{T::BOTTOMLEFT, T::TOPLEFT}, false, false, false, false, true, false, true, false},
        {{T::BOTTOMRIGHT, T::TOPRIGHT}, false, false, false, false, false, true, false, true},
        {{T::BOTTOMLEFT, T::BOTTOMRIGHT, T::TOPLEFT, T::TOPRIGHT}, false, false, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        TouchItLevel level;
        for (T t : c.types) level.Connections.push_back({t, {}});
        // An empty list has no element 0 to print, so its trace shows "-" instead.
        SCOPED_TRACE(::testing::PrintToString(c.types.size()) + " connections, first " +
                     (c.types.empty() ? std::string("-") : std::to_string(static_cast<int>(c.types[0]))));
        EXPECT_EQ(level.IsStartSection(), c.start);
        EXPECT_EQ(level.IsEndSection(), c.end);
        EXPECT_EQ(level.IsLeftToRightSection(), c.leftToRight);
        EXPECT_EQ(level.IsRightToLeftSection(), c.rightToLeft);
        EXPECT_EQ(level.IsLeftToLeftSection(), c.leftToLeft);
        EXPECT_EQ(level.IsRightToRightSection(), c.rightToRight);
        EXPECT_EQ(level.HasTopLeftConnection(), c.topLeft);
        EXPECT_EQ(level.HasTopRightConnection(), c.topRight);
    }
}

TEST(SectionConnections, OnlyOppositeCornersAcrossTheSeamMatch) {
    const T all[] = {T::TOPLEFT, T::TOPRIGHT, T::BOTTOMLEFT, T::BOTTOMRIGHT};
    for (T a : all) {
        for (T b : all) {
            // Matching works in both directions, so each pair is written twice and 4 of the 16
            // combinations are true. BOTTOMLEFT with TOPLEFT fails, as the side must change along
            // with the height.
            const bool expected = (a == T::BOTTOMLEFT && b == T::TOPRIGHT) || (a == T::TOPRIGHT && b == T::BOTTOMLEFT) ||
                                  (a == T::BOTTOMRIGHT && b == T::TOPLEFT) || (a == T::TOPLEFT && b == T::BOTTOMRIGHT);
            const LevelConnectionObject first{a, {}};
            EXPECT_EQ(first.IsConnectionMatch({b, {}}), expected)
                << static_cast<int>(a) << " with " << static_cast<int>(b);
        }
    }
}

}  // namespace
}  // namespace qw
