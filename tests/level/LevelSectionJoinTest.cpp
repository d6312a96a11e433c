/*
 * Checks how two stacked sections are joined: which top connection of the lower one meets which
 * bottom connection of the upper one, and how far the upper one moves. Fixed cases cover the
 * choices made by connection counts, and seeded runs cover the two by two case, where the
 * generator decides.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "level/SectionJoin.h"
#include "level/TouchItLevel.h"

namespace qw {
namespace {

using T = LevelConnectionType;

TouchItLevel With(std::initializer_list<LevelConnectionObject> connections) {
    TouchItLevel level;
    level.Connections = connections;
    return level;
}

TEST(LevelSectionJoin, PairChosenByConnectionCounts) {
    const LevelConnectionObject tl{T::TOPLEFT, {-8, 20}}, tr{T::TOPRIGHT, {10, 30}};
    const LevelConnectionObject bl{T::BOTTOMLEFT, {-2, 0}}, br{T::BOTTOMRIGHT, {9, 1}};
    // The offset is the top position less the bottom position, a missing one counting as zero. For
    // tr and bl that is (10, 30) - (-2, 0) = (12, 30); with bl alone it is (2, 0). Top left pairs
    // with bottom right, and top right with bottom left.
    const struct {
        const char* name;
        TouchItLevel below, above;
        const LevelConnectionObject* top;     // expected, from `below`
        const LevelConnectionObject* bottom;  // expected, from `above`
        Vector2 offset;
    } cases[] = {
        {"one and one that meet", With({tr}), With({bl}), &tr, &bl, {12, 30}},
        {"one and one that do not meet", With({tl}), With({bl}), nullptr, &bl, {2, 0}},
        {"two tops, one bottom", With({tl, tr}), With({br}), &tl, &br, {-17, 19}},
        {"one top, two bottoms", With({tr}), With({br, bl}), &tr, &bl, {12, 30}},
        {"one top, no bottom", With({tl}), With({}), &tl, nullptr, {-8, 20}},
        {"no top: nothing to meet", With({}), With({bl}), nullptr, nullptr, {0, 0}},
        {"two bottoms, no top", With({tr}), With({}), &tr, nullptr, {10, 30}},
    };
    for (const auto& c : cases) {
        const SectionJoin join = SectionJoin::Choose(&c.below, c.above);
        EXPECT_EQ(join.Top == nullptr, c.top == nullptr) << c.name;
        // With copied the connections, so they are compared by value; the null check lets a
        // mismatch be reported without following a null pointer.
        if (join.Top != nullptr && c.top != nullptr) {
            EXPECT_EQ(*join.Top, *c.top) << c.name;
        }
        EXPECT_EQ(join.Bottom == nullptr, c.bottom == nullptr) << c.name;
        if (join.Bottom != nullptr && c.bottom != nullptr) {
            EXPECT_EQ(*join.Bottom, *c.bottom) << c.name;
        }
        EXPECT_EQ(join.Offset(), c.offset) << c.name;
    }
}

TEST(LevelSectionJoin, TheBottomSectionHasNothingToMeet) {
    const TouchItLevel start = With({{T::TOPRIGHT, {10, 30}}});
    // A null lower section stands for the start of the stack.
    const SectionJoin join = SectionJoin::Choose(nullptr, start);
    EXPECT_EQ(join.Top, nullptr);
    EXPECT_EQ(join.Bottom, nullptr);
    EXPECT_EQ(join.Offset(), Vector2());
}

TEST(LevelSectionJoin, TwoByTwoDrawsTheBottomAndAlwaysMeets) {
    const TouchItLevel below = With({{T::TOPLEFT, {-8, 20}}, {T::TOPRIGHT, {10, 30}}});
    const TouchItLevel above = With({{T::BOTTOMLEFT, {-2, 0}}, {T::BOTTOMRIGHT, {9, 1}}});
    bool sawLeft = false, sawRight = false;
    for (int seed = 0; seed < 32; ++seed) {
        // The seed is set again before the second call below, so both calls draw from the same
        // generator state.
        Random::InitState(seed);
        const SectionJoin join = SectionJoin::Choose(&below, above);
        ASSERT_NE(join.Top, nullptr);
        ASSERT_NE(join.Bottom, nullptr);
        EXPECT_TRUE(join.Bottom->IsConnectionMatch(*join.Top));
        (join.Bottom->ConnectionType == T::BOTTOMLEFT ? sawLeft : sawRight) = true;
        Random::InitState(seed);
        // Compares pointers, so both calls must pick the same element of the upper section's list.
        EXPECT_EQ(SectionJoin::Choose(&below, above).Bottom, join.Bottom) << "same seed, same choice";
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

}  // namespace
}  // namespace qw
