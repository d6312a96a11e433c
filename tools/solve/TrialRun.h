#pragma once

#include <string>
#include <vector>

#include "solve/NoisyTrial.h"
#include "solve/SolveOptions.h"

namespace qw {

// --trials: the same level climbed N times by the noisy player, each trial
// with its own draws, several at once in processes forked from the start of
// the level, and how many came in within the jump goal and the time goal.
class TrialRun {
public:
    struct Summary {
        std::vector<NoisyTrial::Report> trials;  // in trial order
        int jumpGoal = 0;
        float timeGoal = 0.0f;
        int withinJumps = 0;
        int withinTime = 0;
        double seconds = 0.0;
    };

    static Summary Run(const SolveOptions& options);
    static std::string Describe(const SolveOptions& options, const Summary& summary);
    // The seed of trial `trial` (from 0) of a run seeded with `seed`.
    static uint32_t TrialSeed(uint32_t seed, int trial);
};

}  // namespace qw
