#pragma once

#include <string>
#include <vector>

#include "solve/Outcome.h"
#include "solve/SolveOptions.h"

namespace qw {

// One solve: the level played headless, searched, the solution played once
// more in this process to confirm it and to record its flight arcs, then
// the input file and the hints written.
class SolveRun {
public:
    struct Report {
        bool solved = false;
        bool withinGoal = false;  // solved within the jump goal; the sandbox has none
        int jumps = 0;
        int jumpGoal = 0;
        float time = 0.0f;
        float timeGoal = 0.0f;
        long frames = 0;  // frames the replay needs to reach the results
        double seconds = 0.0;
        long simulations = 0;
        std::string message;  // why it failed, when it did
    };

    static Report Solve(const SolveOptions& options);
    // The report as printed: goal reached, jumps and time against the goals.
    static std::string Describe(const SolveOptions& options, const Report& report);
};

}  // namespace qw
