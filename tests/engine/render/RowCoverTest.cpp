#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/RowCover.h"

namespace qw {
namespace {

using Runs = std::vector<std::pair<int, int>>;

Runs UncoveredOf(const RowCover& cover, int row, int from, int to) {
    std::vector<RowCover::Run> out;
    cover.Uncovered(row, from, to, out);
    Runs runs;
    for (const RowCover::Run& r : out) {
        EXPECT_EQ(r.row, row);
        runs.emplace_back(r.from, r.to);
    }
    return runs;
}

// What is asked for comes back less the covered run; runs that touch join,
// and of two apart the wider is kept, so nothing is ever taken as covered
// that was not.
TEST(RowCoverTest, UncoveredIsWhatIsAskedLessTheKnownRun) {
    struct Case {
        const char* what;
        Runs covered;
        std::pair<int, int> asked;
        Runs uncovered;
    };
    const Case cases[] = {
        {"nothing covered", {}, {3, 9}, {{3, 9}}},
        {"all covered", {{0, 20}}, {3, 9}, {}},
        {"both ends open", {{5, 7}}, {3, 9}, {{3, 5}, {7, 9}}},
        {"covering the left part", {{0, 5}}, {3, 9}, {{5, 9}}},
        {"covering the right part", {{6, 12}}, {3, 9}, {{3, 6}}},
        {"a run out of reach", {{9, 12}}, {3, 9}, {{3, 9}}},
        {"touching runs join", {{3, 5}, {5, 7}}, {2, 8}, {{2, 3}, {7, 8}}},
        {"overlapping runs join", {{4, 6}, {1, 5}, {5, 9}}, {0, 10}, {{0, 1}, {9, 10}}},
        {"of two apart the wider stays", {{1, 2}, {4, 7}}, {0, 10}, {{0, 4}, {7, 10}}},
        {"a narrower one apart changes nothing", {{4, 7}, {8, 9}}, {0, 10}, {{0, 4}, {7, 10}}},
    };
    for (const Case& c : cases) {
        RowCover cover;
        cover.Reset(2);
        for (const auto& [from, to] : c.covered) {
            cover.Cover(0, from, to);
        }
        EXPECT_EQ(UncoveredOf(cover, 0, c.asked.first, c.asked.second), c.uncovered) << c.what;
        EXPECT_EQ(UncoveredOf(cover, 1, c.asked.first, c.asked.second), (Runs{c.asked})) << c.what << ": other row";
        cover.Reset(2);
        EXPECT_EQ(UncoveredOf(cover, 0, c.asked.first, c.asked.second), (Runs{c.asked})) << c.what << ": reset";
    }
}

}  // namespace
}  // namespace qw
