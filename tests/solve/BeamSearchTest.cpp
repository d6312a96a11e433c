#include <gtest/gtest.h>

#include <map>
#include <optional>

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

// Test actions are named by their strength.
SolveAction Step(float k) { return {SolveAction::Kind::Launch, 90.0f, k}; }

std::vector<SolveAction> Steps(std::initializer_list<float> ks) {
    std::vector<SolveAction> out;
    for (float k : ks) out.push_back(Step(k));
    return out;
}

const BeamSearch::Refine kNoRefinement = [](const SolveAction&, int) { return std::vector<SolveAction>{}; };

TEST(BeamSearchTest, SelectionKeepsTheBestOfEachNewCellUpToTheWidth) {
    std::set<BeamSearch::Cell> visited{BeamSearch::CellOf(At(0.5f, 0.5f), 1.0f)};
    const std::vector<BeamSearch::Candidate> candidates{
        {0, Step(0), At(0.2f, 0.3f)},     // the visited start cell
        {0, Step(1), At(5.1f, 5.2f, 2)},  // same cell as the next, more jumps
        {0, Step(2), At(5.4f, 5.2f, 1)},
        {0, Step(3), At(2.5f, 9.0f)},
        {0, Step(4), At(7.5f, 1.0f)},
    };
    const auto beam = BeamSearch::SelectBeam(candidates, 2, 1.0f, visited);
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_EQ(beam[0].action.speed, 3.0f);  // highest
    EXPECT_EQ(beam[1].action.speed, 2.0f);  // same height as 1, fewer jumps
    // Kept cells are visited from now on; the dropped one is not.
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited.count(BeamSearch::CellOf(At(7.5f, 1.0f), 1.0f)), 0u);
    // Waiting where it stands is somewhere new: the world has moved on.
    Outcome waited = At(0.2f, 0.3f);
    waited.waited = true;
    EXPECT_EQ(BeamSearch::SelectBeam({{0, Step(7), waited}}, 2, 1.0f, visited).size(), 1u);
    EXPECT_TRUE(BeamSearch::SelectBeam({{0, Step(7), waited}}, 2, 1.0f, visited).empty());
}

TEST(BeamSearchTest, PartOfTheBeamGoesToResultsFarFromTheBest) {
    // Five results close together near the top, two far below: one on each
    // side. With a width of 4, three go by height and one to the farthest.
    std::set<BeamSearch::Cell> visited;
    const std::vector<BeamSearch::Candidate> candidates{
        {0, Step(0), At(0.5f, 20.5f)}, {0, Step(1), At(1.5f, 20.2f)}, {0, Step(2), At(2.5f, 20.1f)},
        {0, Step(3), At(0.5f, 19.5f)}, {0, Step(4), At(1.5f, 19.2f)}, {0, Step(5), At(9.5f, 5.5f)},
        {0, Step(6), At(-3.5f, 12.5f)},
    };
    const auto beam = BeamSearch::SelectBeam(candidates, 4, 1.0f, visited);
    ASSERT_EQ(beam.size(), 4u);
    EXPECT_EQ(beam[0].action.speed, 0.0f);
    EXPECT_EQ(beam[1].action.speed, 1.0f);
    EXPECT_EQ(beam[2].action.speed, 2.0f);
    EXPECT_EQ(beam[3].action.speed, 5.0f);  // the lowest, but the farthest from the top three
    // Fewer results than places: all of them, best first.
    std::set<BeamSearch::Cell> none;
    const auto all = BeamSearch::SelectBeam({candidates[6], candidates[5], candidates[0]}, 12, 1.0f, none);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].action.speed, 0.0f);
    EXPECT_EQ(all[2].action.speed, 5.0f);
}

// A staircase: action k from a node moves k - 1 steps up; step 3 kills; the
// goal is at height 5, or only at exactly `goalStep` when that is set. Nodes
// are their heights.
class Stairs : public BeamSearch::Expander {
public:
    std::vector<Outcome> Expand(const std::vector<BeamSearch::Request>& requests) override {
        std::vector<Outcome> out;
        for (const BeamSearch::Request& r : requests) {
            const float y = m_height.at(r.node) + r.action.speed - 1.0f;
            Outcome o = At(0, y, m_jumps.at(r.node) + 1);
            if (y == 3.0f) o.status = Outcome::Status::Dead;
            if (m_goalStep ? r.action.speed == *m_goalStep : y >= 5.0f) o.status = Outcome::Status::Goal;
            out.push_back(o);
        }
        return out;
    }
    void Open(int node, int parent, const SolveAction& action) override {
        m_height[node] = m_height.at(parent) + action.speed - 1.0f;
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
    std::optional<float> m_goalStep;
};

TEST(BeamSearchTest, RunAvoidsDeathsReachesTheGoalAndClosesEveryNode) {
    Stairs stairs;
    BeamSearch::Settings settings;
    settings.beamWidth = 3;
    const auto all = [](const Outcome&) { return Steps({0, 1, 2, 3}); };
    const auto result = BeamSearch::Run(At(0, 0, 0), stairs, all, kNoRefinement, settings);
    ASSERT_TRUE(result.solved);
    // 0 -> 2 (action 3) -> 4 (action 3) -> 5+ : three actions, never on step 3.
    ASSERT_EQ(result.actions.size(), 3u);
    EXPECT_EQ(result.actions[0].speed, 3.0f);
    EXPECT_EQ(result.actions[1].speed, 3.0f);
    EXPECT_EQ(result.actions[2].speed, 2.0f);
    EXPECT_EQ(result.outcome.jumps, 3);
    EXPECT_EQ(stairs.m_open, 0);
    // The same search gives the same answer.
    Stairs again;
    const auto repeated = BeamSearch::Run(At(0, 0, 0), again, all, kNoRefinement, settings).actions;
    ASSERT_EQ(repeated.size(), result.actions.size());
    for (size_t i = 0; i < repeated.size(); ++i) {
        EXPECT_EQ(repeated[i].speed, result.actions[i].speed);
    }
}

TEST(BeamSearchTest, RefinementFindsAnAimBetweenTheCoarseOnes) {
    // Only strength 2.25 reaches the goal; the coarse set has 1, 2 and 3,
    // and each round halves a step of 0.5 around the best results.
    const auto coarse = [](const Outcome&) { return Steps({1, 2, 3}); };
    const BeamSearch::Refine halves = [](const SolveAction& a, int round) {
        const float d = 0.5f / static_cast<float>(round);
        return Steps({a.speed - d, a.speed + d});
    };
    const struct {
        int rounds;
        bool solved;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        Stairs stairs;
        stairs.m_goalStep = 2.25f;
        BeamSearch::Settings settings;
        settings.maxDepth = 1;
        settings.refineRounds = c.rounds;
        const auto result = BeamSearch::Run(At(0, 0, 0), stairs, coarse, halves, settings);
        EXPECT_EQ(result.solved, c.solved) << c.rounds << " rounds";
        if (c.solved) {
            ASSERT_EQ(result.actions.size(), 1u);
            EXPECT_EQ(result.actions[0].speed, 2.25f);
        }
        EXPECT_EQ(stairs.m_open, 0);
    }
}

TEST(BeamSearchTest, ADeadEndReportsTheBestNodeReached) {
    Stairs stairs;
    BeamSearch::Settings settings;
    settings.maxDepth = 4;
    // Only one step at a time: step 3 kills, so height 2 is as far as it goes.
    const auto result =
        BeamSearch::Run(At(0, 0, 0), stairs, [](const Outcome&) { return Steps({2}); }, kNoRefinement, settings);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.best.position.y, 2.0f);
    ASSERT_EQ(result.actions.size(), 2u);
    EXPECT_EQ(result.actions[0].speed, 2.0f);
    EXPECT_EQ(result.actions[1].speed, 2.0f);
    EXPECT_EQ(stairs.m_open, 0);
}

TEST(BeamSearchTest, AKnownWayOnEndsTheSearchAtItsCheapestJoin) {
    // Joins offered at heights 0 (the start's own cell), 1 and 2, each with
    // the jumps still to go from there; the goal is three actions away.
    const struct {
        const char* what;
        std::map<float, int> joins;  // height -> jumps left
        bool joined;
        float action;  // the one action played, when joined
    } cases[] = {
        {"none", {}, false, 0},
        {"the start's own cell is no way on", {{0.0f, 0}}, false, 0},
        {"one join", {{2.0f, 4}}, true, 3},
        {"the fewest jumps in all", {{1.0f, 1}, {2.0f, 3}}, true, 2},
        {"the fewest jumps in all, the other way", {{1.0f, 3}, {2.0f, 1}}, true, 3},
    };
    for (const auto& c : cases) {
        Stairs stairs;
        BeamSearch::Settings settings;
        settings.beamWidth = 3;
        settings.join = [&](const Outcome& o) -> std::optional<BeamSearch::Rest> {
            const auto it = c.joins.find(o.position.y);
            if (it == c.joins.end()) return std::nullopt;
            return BeamSearch::Rest{it->second, 0.0f};
        };
        const auto result =
            BeamSearch::Run(At(0, 0, 0), stairs, [](const Outcome&) { return Steps({1, 2, 3}); }, kNoRefinement, settings);
        EXPECT_EQ(result.joined, c.joined) << c.what;
        EXPECT_NE(result.solved, c.joined) << c.what;
        if (c.joined) {
            ASSERT_EQ(result.actions.size(), 1u) << c.what;
            EXPECT_EQ(result.actions[0].speed, c.action) << c.what;
            EXPECT_EQ(result.outcome.position.y, c.action - 1.0f) << c.what;
        } else {
            EXPECT_EQ(result.actions.size(), 3u) << c.what;
        }
        EXPECT_EQ(stairs.m_open, 0) << c.what;
    }
}

}  // namespace
}  // namespace qw
