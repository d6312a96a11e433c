#pragma once

#include <cstdint>

#include "solve/BeamSearch.h"
#include "solve/LaunchNoise.h"
#include "solve/Outcome.h"
#include "solve/SolveOptions.h"

namespace qw {

class JobTokens;
class Simulator;

// One climb by a player whose aim strays: plan a way up with the beam
// search, play the next action through the noise, and plan again whenever
// the character comes to rest somewhere the plan did not expect (or dies
// and starts again at a save point), as a person replans after a landing.
// A new plan only needs to get back onto a way to the goal found before.
class NoisyTrial {
public:
    enum class End : int32_t { Goal, NoRoute, TooManyDeaths, TooManyActions, Broken };

    // A plain record: trials run in processes of their own and send it back
    // through a pipe as it is.
    struct Report {
        End end = End::Broken;
        int32_t jumps = 0;
        float time = 0.0f;  // play time, rounded to 0.1 s as the game does
        int32_t actions = 0;
        int32_t plans = 0;
        int32_t deaths = 0;
    };

    // Deaths and actions after which a trial gives up: a person would have
    // put the level down long before.
    static constexpr int s_maxDeaths = 8;
    // Landings a plan after the first looks ahead: enough to get back onto
    // a known route after a fall; without one in sight, the way to the best
    // place found, and from there the next plan.
    static constexpr int s_replanDepth = 6;
    static int MaxActions(int jumpGoal) { return jumpGoal * 3 + 12; }

    // Plays from the simulator's current state, `start` being where the
    // character stands; `jobs` workers for each plan. `firstPlan`, when
    // given, is the plan from `start` already made (trials forked from the
    // same start share it); without it the trial makes its own. `spare`,
    // when given, lends each plan workers that other trials leave idle.
    static Report Play(const SolveOptions& options, Simulator& simulator, const Outcome& start,
                       const LaunchNoise& noise, uint32_t seed, int jobs,
                       const BeamSearch::Result* firstPlan = nullptr, JobTokens* spare = nullptr);

    static const char* Describe(End end);
};

}  // namespace qw
