#pragma once

#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace qw {

// A solution as the game's input script: world-coordinate pointer events,
// one a line, after comment lines that say what it solves and how to replay
// it. Coordinates are written in their shortest exact form, so the game
// reads back the very floats the solver played.
class SolutionFile {
public:
    static std::string Format(const std::vector<InputScript::Event>& events, const std::vector<std::string>& comments);
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, const std::vector<InputScript::Event>& events,
                      const std::vector<std::string>& comments);
};

}  // namespace qw
