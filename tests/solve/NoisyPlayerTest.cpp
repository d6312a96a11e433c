/*
 * Checks play with imprecise launches, from the noise option and the seed of each trial up to a
 * whole trial on a real level. The simulator tests share a fixture that supplies the options of
 * level 0, and each settles the simulator before asking anything of it. The token tests cover the
 * pool from which a ForkExpander borrows workers: a token taken has to come back, even when
 * processes are forked in between.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "solve/ForkExpander.h"
#include "solve/JobTokens.h"
#include "solve/LaunchNoise.h"
#include "solve/NoisyTrial.h"
#include "solve/ScratchDirectory.h"
#include "solve/Simulator.h"
#include "solve/SolveOptions.h"
#include "solve/TrialRun.h"

namespace qw {
namespace {

// The text is a turn in degrees, a comma and a fraction of the speed. Zero is accepted for both,
// while a fraction of 1, a turn of 200 and trailing text are refused. "nan" has a row because
// every ordered comparison with it is false, so a check such as "less than 0" would let it
// through.
TEST(LaunchNoiseTest, ParsesATurnAndAStretchAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        float degrees, fraction;
    } cases[] = {
        {"3,0.05", true, 3.0f, 0.05f}, {"0,0", true, 0.0f, 0.0f},  {"1.5,0.02", true, 1.5f, 0.02f},
        {"3", false, 0, 0},            {"-1,0.05", false, 0, 0},   {"3,-0.1", false, 0, 0},
        {"3,1", false, 0, 0},          {"200,0.1", false, 0, 0},   {"a,b", false, 0, 0},
        {"3,0.05x", false, 0, 0},      {"nan,0.1", false, 0, 0},
    };
    for (const auto& c : cases) {
        if (!c.ok) {
            EXPECT_THROW(LaunchNoise::Parse(c.text), std::invalid_argument) << c.text;
            continue;
        }
        const LaunchNoise noise = LaunchNoise::Parse(c.text);
        EXPECT_EQ(noise.degrees, c.degrees) << c.text;
        EXPECT_EQ(noise.fraction, c.fraction) << c.text;
    }
}

TEST(LaunchNoiseTest, LaunchesStrayWithinTheBoundsBothWaysAndNothingElseStrays) {
    const LaunchNoise noise{3.0f, 0.05f};
    std::mt19937 random(7);
    const SolveAction launch{SolveAction::Kind::Launch, 90.0f, 20.0f};
    float lowest = 0.0f, highest = 0.0f, shortest = 1.0f, longest = 1.0f;
    // With 3 degrees and 0.05, a launch at 90 and 20 may come out between 87 and 93 degrees and
    // between 19 and 21 in speed. So many draws are needed for the checks after the loop, which
    // want one within 0.1 degree and 0.001 of the speed ratio at each end.
    for (int i = 0; i < 2000; ++i) {
        const SolveAction played = noise.Apply(launch, random);
        ASSERT_LE(std::fabs(played.angle - 90.0f), 3.0f + 1e-4f);
        ASSERT_LE(std::fabs(played.speed / 20.0f - 1.0f), 0.05f + 1e-5f);
        lowest = std::min(lowest, played.angle - 90.0f);
        highest = std::max(highest, played.angle - 90.0f);
        shortest = std::min(shortest, played.speed / 20.0f);
        longest = std::max(longest, played.speed / 20.0f);
    }
    // The whole range is used, not only one side of it.
    EXPECT_LT(lowest, -2.9f);
    EXPECT_GT(highest, 2.9f);
    EXPECT_LT(shortest, 0.951f);
    EXPECT_GT(longest, 1.049f);
    // These must come back exactly as given, so the comparison has no tolerance.
    for (SolveAction::Kind kind : {SolveAction::Kind::Tap, SolveAction::Kind::Hold, SolveAction::Kind::Wait}) {
        const SolveAction action{kind, 90.0f, 0.0f};
        const SolveAction played = noise.Apply(action, random);
        EXPECT_EQ(played.angle, action.angle);
        EXPECT_EQ(played.speed, action.speed);
    }
}

TEST(TrialRunTest, EveryTrialDrawsItsOwnNoise) {
    std::set<uint32_t> seeds;
    for (int trial = 0; trial < 200; ++trial) {
        seeds.insert(TrialRun::TrialSeed(0, trial));
    }
    EXPECT_EQ(seeds.size(), 200u);
    // The first argument has to count too: if only the trial number mattered, these two would be
    // equal.
    EXPECT_NE(TrialRun::TrialSeed(0, 0), TrialRun::TrialSeed(1, 0));
}

class NoisyTrialTest : public ::testing::Test {
protected:
    // The scratch directory is a member of the fixture, so it outlives the simulators that are
    // local to a test body.
    SolveOptions Level0() const {
        SolveOptions options = SolveOptions::Parse({"--level", "0"});
        options.game.dataDir = m_scratch.path();
        return options;
    }
    ScratchDirectory m_scratch;
};

TEST_F(NoisyTrialTest, WithoutNoiseThePlanIsPlayedAsFoundAndNeverReplanned) {
    const SolveOptions options = Level0();
    Simulator simulator(options.game);
    const Outcome start = simulator.Settle();
    ASSERT_EQ(start.status, Outcome::Status::Settled);
    // A default LaunchNoise stands for no straying at all. A landing off the plan would call for
    // another search and push the plan count above 1.
    const NoisyTrial::Report report = NoisyTrial::Play(options, simulator, start, LaunchNoise{}, 1, 4);
    EXPECT_EQ(report.end, NoisyTrial::End::Goal) << NoisyTrial::Describe(report.end);
    // Every landing is where the search saw it: one plan for the climb.
    EXPECT_EQ(report.plans, 1);
    EXPECT_EQ(report.deaths, 0);
    EXPECT_LE(report.jumps, simulator.JumpGoal());
    EXPECT_GT(report.time, 0.0f);
}

TEST(JobTokensTest, TakingNeverWaitsAndOnlyWhatWasAddedOrGivenBackIsThere) {
    JobTokens tokens;
    EXPECT_FALSE(tokens.Take()) << "none at first";
    tokens.Add(2);
    EXPECT_TRUE(tokens.Take());
    EXPECT_TRUE(tokens.Take());
    EXPECT_FALSE(tokens.Take());
    tokens.Give();
    // Shared with a forked process: what it takes is gone for this one.
    const pid_t child = ::fork();
    // The child leaves through _exit so that it neither runs the remaining tests nor flushes
    // output buffers copied from the parent. A failed expectation in here would stay in the
    // child's memory, so the result travels in the exit status.
    if (child == 0) {
        ::_exit(tokens.Take() ? 0 : 1);
    }
    // Waiting first fixes the order: the child has taken the one token given back before the
    // parent tries again.
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(tokens.Take());
}

TEST_F(NoisyTrialTest, BorrowedWorkersPlayTheSameTriesAndAllGoBack) {
    const SolveOptions options = Level0();
    Simulator simulator(options.game);
    ASSERT_EQ(simulator.Settle().status, Outcome::Status::Settled);
    std::vector<BeamSearch::Request> requests;
    for (float angle : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f, 200.0f}) {
        for (float speed : {8.0f, 19.0f}) {
            requests.push_back({0, {SolveAction::Kind::Launch, angle, speed}});
        }
    }
    // The expander is destroyed when the lambda returns, so the tokens are counted after its
    // destructor has run. Both runs use the same simulator, and the first must leave it unchanged
    // or the second would give other outcomes.
    const auto expand = [&](JobTokens* spare) {
        ForkExpander expander(simulator, 1, spare);
        return expander.Expand(requests);
    };
    const std::vector<Outcome> alone = expand(nullptr);
    JobTokens spare;
    spare.Add(3);
    const std::vector<Outcome> lent = expand(&spare);
    ASSERT_EQ(alone.size(), lent.size());
    // Outcomes are matched by the index of their request, so the order in which workers finish
    // must not show. Positions are compared exactly.
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(lent[i].status, alone[i].status) << i;
        EXPECT_EQ(lent[i].frame, alone[i].frame) << i;
        EXPECT_EQ(lent[i].position.x, alone[i].position.x) << i;
        EXPECT_EQ(lent[i].position.y, alone[i].position.y) << i;
    }
    // Take fails at once on an empty pool, which ends this loop. Fewer than 3 would mean a token
    // was kept, more that one was given back twice.
    int back = 0;
    while (spare.Take()) ++back;
    EXPECT_EQ(back, 3) << "every worker lent was given back";
}

TEST(SolveOptionsNoiseTest, NoiseAloneIsOneTrialAndTrialsRefuseOtherWork) {
    EXPECT_EQ(SolveOptions::Parse({"--level", "3", "--noise", "3,0.05"}).trials, 1);
    EXPECT_EQ(SolveOptions::Parse({"--level", "3", "--noise", "3,0.05", "--trials", "20"}).trials, 20);
    // Without noise or trials the count is 0, which keeps a plain solve apart from a single trial.
    EXPECT_EQ(SolveOptions::Parse({"--level", "3"}).trials, 0);
    // Trials are refused together with a check, without a level, with an output file and with a
    // count of zero. The noise without its fraction must surface as a UsageError here.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--check", "--trials", "2"},
             {"--trials", "2"},
             {"--level", "3", "--trials", "2", "--out", "x.txt"},
             {"--level", "3", "--noise", "3"},
             {"--level", "3", "--trials", "0"},
         }) {
        EXPECT_THROW(SolveOptions::Parse(args), UsageError) << args.back();
    }
}

}  // namespace
}  // namespace qw
