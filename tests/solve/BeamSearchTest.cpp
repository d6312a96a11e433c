#include <gtest/gtest.h>

#include <map>

#include "solve/BeamSearch.h"

namespace qw {
namespace {

Outcome At(float x, float y, int jumps = 1) {
    Outcome o;
    o.status = Outcome::Status::Settled;
    o.position = Vector2(x, y);
    o.safeHeight = y;
    o.jumps = jumps;
    return o;
}

TEST(BeamSearchTest, SelectionKeepsTheBestOfEachNewCellUpToTheWidth) {
    std::set<BeamSearch::Cell> visited{BeamSearch::CellOf(At(0.5f, 0.5f), 1.0f)};
    const std::vector<BeamSearch::Candidate> candidates{
        {0, 0, At(0.2f, 0.3f)},     // the visited start cell
        {0, 1, At(5.1f, 5.2f, 2)},  // same cell as the next, more jumps
        {0, 2, At(5.4f, 5.2f, 1)},
        {0, 3, At(2.5f, 9.0f)},
        {0, 4, At(7.5f, 1.0f)},
    };
    const auto beam = BeamSearch::SelectBeam(candidates, 2, 1.0f, visited);
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_EQ(beam[0].action, 3);  // highest
    EXPECT_EQ(beam[1].action, 2);  // same height as 1, fewer jumps
    // Kept cells are visited from now on; the dropped one is not.
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited.count(BeamSearch::CellOf(At(7.5f, 1.0f), 1.0f)), 0u);
}

// A staircase: action k from a node moves k - 1 steps up; step 3 kills; the
// goal is at height 5. Nodes are their heights.
class Stairs : public BeamSearch::Expander {
public:
    std::vector<Outcome> Expand(int node, const std::vector<int>& actions) override {
        std::vector<Outcome> out;
        for (int a : actions) {
            const float y = m_height.at(node) + static_cast<float>(a - 1);
            Outcome o = At(0, y, m_jumps.at(node) + 1);
            if (y == 3.0f) o.status = Outcome::Status::Dead;
            if (y >= 5.0f) o.status = Outcome::Status::Goal;
            out.push_back(o);
        }
        return out;
    }
    void Open(int node, int parent, int action) override {
        m_height[node] = m_height.at(parent) + static_cast<float>(action - 1);
        m_jumps[node] = m_jumps.at(parent) + 1;
        ++m_open;
    }
    void Close(int node) override {
        m_height.erase(node);
        --m_open;
    }
    std::map<int, float> m_height{{0, 0.0f}};
    std::map<int, int> m_jumps{{0, 0}};
    int m_open = 1;
};

TEST(BeamSearchTest, RunAvoidsDeathsReachesTheGoalAndClosesEveryNode) {
    Stairs stairs;
    BeamSearch::Settings settings;
    settings.beamWidth = 3;
    const auto result = BeamSearch::Run(At(0, 0, 0), stairs, [](const Outcome&) { return std::vector<int>{0, 1, 2, 3}; },
                                        settings);
    ASSERT_TRUE(result.solved);
    // 0 -> 2 (action 3) -> 4 (action 3) -> 5+ : three actions, never on step 3.
    EXPECT_EQ(result.actions, (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(result.outcome.jumps, 3);
    EXPECT_EQ(stairs.m_open, 0);
    // The same search gives the same answer.
    Stairs again;
    EXPECT_EQ(BeamSearch::Run(At(0, 0, 0), again, [](const Outcome&) { return std::vector<int>{0, 1, 2, 3}; }, settings).actions,
              result.actions);
}

TEST(BeamSearchTest, ADeadEndReportsTheBestNodeReached) {
    Stairs stairs;
    BeamSearch::Settings settings;
    settings.maxDepth = 4;
    // Only one step at a time: step 3 kills, so height 2 is as far as it goes.
    const auto result = BeamSearch::Run(At(0, 0, 0), stairs, [](const Outcome&) { return std::vector<int>{2}; }, settings);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.best.position.y, 2.0f);
    EXPECT_EQ(result.actions, (std::vector<int>{2, 2}));
    EXPECT_EQ(stairs.m_open, 0);
}

}  // namespace
}  // namespace qw
