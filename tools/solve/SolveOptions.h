#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"
#include "solve/ActionSet.h"
#include "solve/LaunchNoise.h"

namespace qw {

// The solver's command line.
struct SolveOptions {
    // Section layouts draw from the random generator seeded with the date,
    // so a solution holds for the date it was found on: a fixed default.
    static constexpr const char* s_defaultDate = "2025-01-01";

    Options game;  // what to play, as the game's own flags
    std::string out;
    bool hint = false;
    std::string content;  // the section sources; found from the binary when empty
    int jobs = 1;
    int beamWidth = 12;
    std::optional<int> maxDepth;
    ActionSet::Allowed actions;
    bool verbose = false;
    bool check = false;
    bool search = false;       // --check: search every level, recorded solutions or not
    bool record = false;       // --check: keep the solutions found in content/solutions
    std::string solution;      // play this recorded solution instead of searching
    std::vector<int> hintSections;  // --hint writes only these sections; all when empty
    std::string gameBinary;  // --check: the game to replay with; beside the solver when empty
    LaunchNoise noise;     // --noise: how far each launch strays
    int trials = 0;        // --trials: noisy climbs of the level; 0 for a plain solve
    bool help = false;

    // Throws UsageError.
    static SolveOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // The game's flags that play the same level: for the replay line.
    std::string LevelFlags() const;
    // No level, stack or mode given.
    bool NoLevel() const;
};

}  // namespace qw
