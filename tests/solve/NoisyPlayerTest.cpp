#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "solve/LaunchNoise.h"
#include "solve/NoisyTrial.h"
#include "solve/ScratchDirectory.h"
#include "solve/Simulator.h"
#include "solve/SolveOptions.h"
#include "solve/TrialRun.h"

namespace qw {
namespace {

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
    EXPECT_NE(TrialRun::TrialSeed(0, 0), TrialRun::TrialSeed(1, 0));
}

class NoisyTrialTest : public ::testing::Test {
protected:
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
    const NoisyTrial::Report report = NoisyTrial::Play(options, simulator, start, LaunchNoise{}, 1, 4);
    EXPECT_EQ(report.end, NoisyTrial::End::Goal) << NoisyTrial::Describe(report.end);
    // Every landing is where the search saw it: one plan for the climb.
    EXPECT_EQ(report.plans, 1);
    EXPECT_EQ(report.deaths, 0);
    EXPECT_LE(report.jumps, simulator.JumpGoal());
    EXPECT_GT(report.time, 0.0f);
}

TEST(SolveOptionsNoiseTest, NoiseAloneIsOneTrialAndTrialsRefuseOtherWork) {
    EXPECT_EQ(SolveOptions::Parse({"--level", "3", "--noise", "3,0.05"}).trials, 1);
    EXPECT_EQ(SolveOptions::Parse({"--level", "3", "--noise", "3,0.05", "--trials", "20"}).trials, 20);
    EXPECT_EQ(SolveOptions::Parse({"--level", "3"}).trials, 0);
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
