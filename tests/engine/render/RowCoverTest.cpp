/*
 * Table-driven checks of RowCover, which remembers covered column runs row by row and tells what
 * part of a range is still open. The tests feed runs in through Cover, then read back the gaps
 * with Uncovered or ask Hides, and compare with answers worked out by hand. Reset comes before the
 * first Cover, as it sets the row count and forgets earlier runs. Ranges are half-open: a run's
 * end column is itself not covered.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/RowCover.h"

namespace qw {
namespace {

using Runs = std::vector<std::pair<int, int>>;

// Turns the answer into plain pairs so that EXPECT_EQ can compare a whole row at once. The order
// counts, so the gaps must come back left to right.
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

// What is asked for comes back less the covered runs; runs that touch join,
// runs apart stay apart, so nothing is ever taken as covered that was not.
TEST(RowCoverTest, UncoveredIsWhatIsAskedLessTheKnownRun) {
    struct Case {
        const char* what;
        Runs covered;
        std::pair<int, int> asked;
        Runs uncovered;
    };
    // `covered` is listed in the order of the Cover calls. In the bridging case {4, 11} meets {2,
    // 5}, {6, 9} and {10, 13}, which become {2, 13}, so of {0, 15} only {0, 2} and {13, 15} stay
    // open.
    const Case cases[] = {
        {"nothing covered", {}, {3, 9}, {{3, 9}}},
        {"all covered", {{0, 20}}, {3, 9}, {}},
        {"both ends open", {{5, 7}}, {3, 9}, {{3, 5}, {7, 9}}},
        {"covering the left part", {{0, 5}}, {3, 9}, {{5, 9}}},
        {"covering the right part", {{6, 12}}, {3, 9}, {{3, 6}}},
        {"a run out of reach", {{9, 12}}, {3, 9}, {{3, 9}}},
        {"touching runs join", {{3, 5}, {5, 7}}, {2, 8}, {{2, 3}, {7, 8}}},
        {"overlapping runs join", {{4, 6}, {1, 5}, {5, 9}}, {0, 10}, {{0, 1}, {9, 10}}},
        {"two apart both stay", {{1, 2}, {4, 7}}, {0, 10}, {{0, 1}, {2, 4}, {7, 10}}},
        {"a narrower one apart stays too", {{4, 7}, {8, 9}}, {0, 10}, {{0, 4}, {7, 8}, {9, 10}}},
        {"a run bridging three joins them", {{2, 5}, {6, 9}, {10, 13}, {4, 11}}, {0, 15}, {{0, 2}, {13, 15}}},
        {"given right to left", {{10, 12}, {6, 8}, {2, 4}}, {0, 14}, {{0, 2}, {4, 6}, {8, 10}, {12, 14}}},
        {"asked within a gap", {{2, 4}, {8, 10}}, {5, 7}, {{5, 7}}},
        {"an empty run covers nothing", {{5, 5}}, {3, 9}, {{3, 9}}},
    };
    for (const Case& c : cases) {
        RowCover cover;
        // Two rows, though only row 0 gets runs: row 1 shows that they do not leak into another
        // row.
        cover.Reset(2);
        for (const auto& [from, to] : c.covered) {
            cover.Cover(0, from, to);
        }
        EXPECT_EQ(UncoveredOf(cover, 0, c.asked.first, c.asked.second), c.uncovered) << c.what;
        EXPECT_EQ(UncoveredOf(cover, 1, c.asked.first, c.asked.second), (Runs{c.asked})) << c.what << ": other row";
        // Even with an unchanged row count, Reset must drop the old runs.
        cover.Reset(2);
        EXPECT_EQ(UncoveredOf(cover, 0, c.asked.first, c.asked.second), (Runs{c.asked})) << c.what << ": reset";
    }
}

// Hidden only when one known run holds all that is asked: two runs apart
// leave their gap open, however narrow.
TEST(RowCoverTest, HidesOnlyWhatOneKnownRunHolds) {
    struct Case {
        const char* what;
        Runs covered;
        std::pair<int, int> asked;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing covered", {}, {3, 9}, false},
        {"nothing asked", {}, {4, 4}, true},
        {"inside a run", {{0, 20}}, {3, 9}, true},
        {"exactly a run", {{3, 9}}, {3, 9}, true},
        {"one column out on the left", {{4, 9}}, {3, 9}, false},
        {"one column out on the right", {{3, 8}}, {3, 9}, false},
        {"across a gap", {{0, 5}, {6, 12}}, {3, 9}, false},
        {"in the second run", {{0, 2}, {5, 12}}, {6, 9}, true},
        {"in a gap", {{0, 2}, {10, 12}}, {4, 6}, false},
        {"runs joined", {{0, 5}, {5, 12}}, {3, 9}, true},
    };
    for (const Case& c : cases) {
        RowCover cover;
        cover.Reset(2);
        for (const auto& [from, to] : c.covered) {
            cover.Cover(0, from, to);
        }
        EXPECT_EQ(cover.Hides(0, c.asked.first, c.asked.second), c.hidden) << c.what;
        // Row 1 has no runs, so only an empty range such as {4, 4} counts as hidden there.
        EXPECT_EQ(cover.Hides(1, c.asked.first, c.asked.second), c.asked.first >= c.asked.second)
            << c.what << ": other row";
    }
}

// One run more than a row keeps: the narrowest is forgotten (drawn again,
// never skipped wrongly), wherever it lies.
TEST(RowCoverTest, ARowFullOfRunsForgetsTheNarrowest) {
    const int keep = RowCover::s_runsPerRow;
    for (int narrow = 0; narrow <= keep; ++narrow) {
        RowCover cover;
        cover.Reset(1);
        Runs expected;
        int at = 0;
        // Goes round `keep` + 1 times to overfill the row by one run, each run after a gap of one
        // column. With `narrow` 1 the runs start {1, 4}, {5, 6}, {7, 10}.
        for (int i = 0; i <= keep; ++i) {
            const int width = i == narrow ? 1 : 3;
            cover.Cover(0, at + 1, at + 1 + width);
            expected.emplace_back(at, at + 1);
            at += 1 + width;
        }
        // The gap after the last run gives that run a right-hand neighbour too, so the joining
        // below also works when `narrow` equals `keep`.
        expected.emplace_back(at, at + 1);
        // The forgotten run comes back joined with the gaps either side of it.
        const auto gap = expected.begin() + narrow;
        // With `narrow` 1 the gaps {4, 5} and {6, 7} become {4, 7}. The end is taken over before
        // its entry is erased.
        gap->second = (gap + 1)->second;
        expected.erase(gap + 1);
        EXPECT_EQ(UncoveredOf(cover, 0, 0, at + 1), expected) << "narrow run " << narrow;
    }
}

}  // namespace
}  // namespace qw
