#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace qw {

struct RunResult {
    int status = -1;     // the exit status; -1 when a signal ended the game
    std::string output;  // stdout and stderr together
};

// Runs the game binary next to the tests with the given arguments, from
// `cwd`; `prefix` is shell put before it (limits, environment).
inline RunResult RunGame(const std::string& args, const std::filesystem::path& cwd = std::filesystem::current_path(),
                         const std::string& prefix = "") {
    const std::string command = "cd '" + cwd.string() + "' && " + prefix + " '" +
                                (std::filesystem::current_path() / "quillowa").string() + "' " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

}  // namespace qw
