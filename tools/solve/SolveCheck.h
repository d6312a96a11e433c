#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solve/SolveOptions.h"

namespace qw {

// The solvability check: every catalogued level whose sections all exist,
// and daily-like stacks that cover every pool section. Each has a recorded
// solution under <content>/solutions/; the game replays it, and when it
// still ends solved within the jump goal the level passes. A level with no
// recorded solution, or one that no longer solves it, is searched (once
// more with a wider beam if need be); a solution found is replayed by the
// game and recorded. Fails, naming each,
// when a level cannot be solved within its jump goal.
class SolveCheck {
public:
    // A search that fails is tried once more with a beam this many halves
    // as wide (the usual 12 becomes 30).
    static constexpr int s_widerBeam = 5;

    struct Job {
        std::string name;
        std::vector<std::string> flags;  // the level, as the solver's and the game's flags
        std::string solution;            // file name of its recorded solution
        std::vector<int> sections;       // what it plays, bottom first
    };

    // What the game's replay of a solution ended in.
    struct Replay {
        bool solved = false;
        int jumps = 0;
        int jumpGoal = 0;
        float time = 0.0f;
        std::string problem;  // why it could not be replayed, when it could not
        // Solved within the jump goal: the level passes without a search.
        bool Passes() const { return problem.empty() && solved && jumps <= jumpGoal; }
        std::string Describe() const;
    };

    // The jobs for the sections that exist under `contentDir`. Pool sections
    // no stack can hold, or that the game cannot load, are added to
    // `problems`, one line each.
    static std::vector<Job> Jobs(const std::string& contentDir, std::vector<std::string>& problems);
    // The game's replay command for a solution file and what it ended in;
    // nothing to run when the file is missing or says no frame count.
    static std::optional<std::string> ReplayCommand(const std::string& game, const Job& job, const std::string& file,
                                                    const SolveOptions& options, const std::string& scratch);
    // Reads the trace a replay command wrote.
    static Replay ReadTrace(const std::string& scratch);
    // "1,2,3" for ids {1, 2, 3} and separator ",".
    static std::string Joined(const std::vector<int>& ids, const char* separator);
    // Exit status 0 when everything passes.
    static int Run(const SolveOptions& options, const std::string& solverPath);
};

}  // namespace qw
