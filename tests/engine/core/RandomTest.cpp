/*
 * Pins down the seeded generator behind Random: equal seeds repeat a sequence, the first word for
 * seed 1 is fixed, and ranges keep their bounds. The generator's state is shared by all callers,
 * so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"

namespace qw {
namespace {

// Reseeds on every call, so two calls with one seed both start at the beginning of its sequence.
std::vector<uint32_t> Draw(int32_t seed, int count) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::NextUInt());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndOthersDiffer) {
    EXPECT_EQ(Draw(739000, 64), Draw(739000, 64));
    EXPECT_NE(Draw(739000, 64), Draw(739001, 64));
}

TEST(RandomTest, SequenceIsFixedAcrossBuilds) {
    // Daily levels depend on every machine drawing these exact numbers; the
    // expected word was worked out by hand from the documented algorithm.
    Random::InitState(1);
    const uint32_t first = Random::NextUInt();
    const uint32_t second = Random::NextUInt();
    Random::InitState(1);
    EXPECT_EQ(Random::NextUInt(), first);
    EXPECT_EQ(Random::NextUInt(), second);
    EXPECT_EQ(first, 0x9190299Eu) << std::hex << first;
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(42);
    // With 250 possible integers and 5000 draws, each is expected about 20 times; the fixed seed
    // makes the outcome repeatable.
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(6, 256);
        ASSERT_GE(v, 6);
        ASSERT_LT(v, 256);
        sawMin |= v == 6;
        sawMaxMinusOne |= v == 255;
        const float f = Random::Range(-2.0f, -0.5f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, -0.5f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
}  // namespace qw
