#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/RowCover.h"

namespace qw {
namespace {

using Runs = std::vector<std::pair<int, int>>;

Runs UncoveredOf(const RowCover& cover, int from, int to) {
    std::vector<RowCover::Run> out;
    cover.Uncovered(0, from, to, out);
    Runs runs;
    for (const RowCover::Run& r : out) {
        EXPECT_EQ(r.row, 0);
        runs.emplace_back(r.from, r.to);
    }
    return runs;
}

// Covered columns go into sorted runs, touching or overlapping ones merged;
// what is asked for comes back as the gaps between them.
TEST(RowCoverTest, GapsBetweenMergedRuns) {
    struct Case {
        const char* what;
        Runs covered;
        std::pair<int, int> asked;
        Runs uncovered;
    };
    const Case cases[] = {
        {"nothing covered", {}, {3, 9}, {{3, 9}}},
        {"all covered", {{0, 20}}, {3, 9}, {}},
        {"a hole in the middle", {{3, 5}, {7, 9}}, {3, 9}, {{5, 7}}},
        {"both ends open", {{5, 7}}, {3, 9}, {{3, 5}, {7, 9}}},
        {"runs out of reach", {{0, 3}, {9, 12}}, {3, 9}, {{3, 9}}},
        {"touching runs merge", {{3, 5}, {5, 7}}, {2, 8}, {{2, 3}, {7, 8}}},
        {"an overlap joins three", {{1, 2}, {4, 6}, {8, 9}, {1, 9}}, {0, 10}, {{0, 1}, {9, 10}}},
        {"covered out of order", {{8, 9}, {1, 2}, {4, 6}}, {0, 10}, {{0, 1}, {2, 4}, {6, 8}, {9, 10}}},
    };
    for (const Case& c : cases) {
        RowCover cover;
        cover.Reset(2);
        for (const auto& [from, to] : c.covered) {
            cover.Cover(0, from, to);
        }
        EXPECT_EQ(UncoveredOf(cover, c.asked.first, c.asked.second), c.uncovered) << c.what;
        // Other rows are their own.
        std::vector<RowCover::Run> other;
        cover.Uncovered(1, c.asked.first, c.asked.second, other);
        EXPECT_EQ(other.size(), 1u) << c.what;
        cover.Reset(2);
        EXPECT_EQ(UncoveredOf(cover, c.asked.first, c.asked.second), (Runs{c.asked})) << c.what;
    }
}

}  // namespace
}  // namespace qw
