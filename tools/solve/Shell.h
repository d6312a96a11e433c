#pragma once

#include <string>
#include <vector>

namespace qw {

// Other programs run through /bin/sh: the solver's own sub-runs and the
// game's replays.
class Shell {
public:
    struct Finished {
        int status = -1;  // exit status; -1 when it did not exit normally
        double seconds = 0.0;
        std::string output;  // standard output
    };

    // `s` as one shell word.
    static std::string Quote(const std::string& s);
    // The program and its arguments, each quoted, as one command line.
    static std::string Command(const std::string& program, const std::vector<std::string>& args);
    static Finished Run(const std::string& command);
    // Runs the commands, at most `parallel` at a time; the results in the
    // order of the commands.
    static std::vector<Finished> RunAll(const std::vector<std::string>& commands, int parallel);
};

}  // namespace qw
