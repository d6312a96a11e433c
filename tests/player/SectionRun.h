#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qw::test {

// The game binary played headless in the sandbox on one section, with a
// scripted input file from this folder (none when empty); the trace it
// wrote, one event per entry.
inline std::vector<nlohmann::json> PlaySection(int section, const std::string& script, int frames) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("qw-section-run-" + std::to_string(::getpid()) + "-" + std::to_string(section));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    std::ostringstream command;
    command << "'" << (fs::current_path() / "quillowa").string() << "' --headless --mode sandbox --section "
            << section << " --frames " << frames << " --data-dir '" << (dir / "data").string() << "' --trace '"
            << trace.string() << "'";
    if (!script.empty()) {
        command << " --input '" << (fs::path(QUILLOWA_SOURCE_DIR) / "tests" / "player" / script).string() << "'";
    }
    command << " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
    std::vector<nlohmann::json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);
    return events;
}

}  // namespace qw::test
