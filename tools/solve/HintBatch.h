#pragma once

#include <string>
#include <vector>

#include "solve/SolveCheck.h"
#include "solve/SolveOptions.h"

namespace qw {

// `--hint` with no level: a hint for every section a player meets. The
// levels and stacks of the check, then the sections only unfinished levels
// hold (stacked as those levels would have them), then the sandbox. Each
// section takes its hint from the first of these that holds it, played from
// its recorded solution, or searched and recorded when there is none or it
// no longer solves.
class HintBatch {
public:
    struct Job {
        SolveCheck::Job level;
        std::vector<int> sections;  // the sections whose hints it writes
    };

    static std::vector<Job> Jobs(const std::string& contentDir);
    // Exit status 0 when every section got its hint.
    static int Run(const SolveOptions& options, const std::string& solverPath);
};

}  // namespace qw
