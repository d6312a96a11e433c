#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameStats.h"

namespace qw {
namespace {

// Nearest rank: the smallest value with at least p percent of all at or below it.
TEST(FrameStatsTest, PercentilesAreNearestRanks) {
    struct Case {
        std::vector<double> values;
        double p50, p99, max;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);
    }
    std::vector<double> spike(199, 1.0);
    spike.push_back(50.0);
    const Case cases[] = {{{}, 0, 0, 0},
                          {{7}, 7, 7, 7},
                          {{3, 1, 2}, 2, 3, 3},
                          {hundred, 50, 99, 100},
                          // One slow frame in 200 is beyond the 99th percentile.
                          {spike, 1, 1, 50}};
    for (const Case& c : cases) {
        const FrameStats::Summary s = FrameStats::Summarize(c.values);
        EXPECT_EQ(s.p50, c.p50) << c.values.size();
        EXPECT_EQ(s.p99, c.p99) << c.values.size();
        EXPECT_EQ(s.max, c.max) << c.values.size();
    }
}

}  // namespace
}  // namespace qw
