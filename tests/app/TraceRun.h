#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace qw {

// A fresh folder per test for runs of the game with a script, whose trace
// is read back as events.
class TraceRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quillowa-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the game on the data directory `data` under the test's folder with
    // this script and returns the trace's events.
    std::vector<nlohmann::json> Run(const std::string& args, const std::string& script,
                                    const std::string& data = "data") {
        std::ofstream(dir / "input.txt") << script;
        const RunResult run = RunGame("--headless --data-dir " + (dir / data).string() + " --trace " +
                                      (dir / "t.jsonl").string() + " --input " + (dir / "input.txt").string() + " " +
                                      args);
        EXPECT_EQ(run.status, 0) << run.output;
        std::vector<nlohmann::json> events;
        std::ifstream in(dir / "t.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    static std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e["event"] == name) out.push_back(e);
        }
        return out;
    }

    std::filesystem::path dir;
};

}  // namespace qw
