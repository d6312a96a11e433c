#pragma once

#include <string>
#include <vector>

#include "solve/SolveOptions.h"

namespace qw {

// The solvability check: every catalogued level whose sections all exist,
// and daily-like stacks that cover every pool section, are solved by
// running this solver on each, and every solution is replayed by the game
// itself. Fails, naming each, when one is not solved within its jump goal
// or its replay does not end solved with the same jumps.
class SolveCheck {
public:
    struct Job {
        std::string name;
        std::vector<std::string> flags;  // the level, as the solver's and the game's flags
    };

    // The jobs for the sections that exist under `contentDir`. Pool sections
    // no stack can hold are added to `unstackable`.
    static std::vector<Job> Jobs(const std::string& contentDir, std::vector<int>& unstackable);
    // Exit status 0 when everything passes.
    static int Run(const SolveOptions& options, const std::string& solverPath);
};

}  // namespace qw
