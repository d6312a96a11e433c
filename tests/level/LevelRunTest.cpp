/*
 * Starts the game as a child process and judges it by the trace it leaves: one JSON event a line,
 * read back after the process has ended. Run builds the command and returns the events in order,
 * and Named and RandomLevelLine pick out those a test asks about. The runs of one test share a
 * data folder but write separate traces.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw {
namespace {

namespace fs = std::filesystem;

// The game binary beside the tests, run headless on the built content.
class LevelRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        m_dir = fs::temp_directory_path() /
                ("qw-levelrun-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left; a folder that isn't there
        // is no error.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Trace events of the run, in order.
    std::vector<nlohmann::json> Run(const std::string& args) {
        const fs::path trace = m_dir / (std::to_string(m_runs++) + ".jsonl");
        std::ostringstream command;
        // The binary is looked up in the working directory, so the tests must be started from the
        // folder that holds it. Paths are quoted for the shell, while args is left bare so that
        // the shell splits it into options.
        command << "'" << (fs::current_path() / "quillowa").string() << "' --headless --size 320x180 --data-dir '"
                << (m_dir / "data").string() << "' --trace '" << trace.string() << "' " << args << " > /dev/null 2>&1";
        // EXPECT rather than ASSERT, which can't be used in a function that returns a value. After
        // a failed run the reading below goes on with whatever trace there is, perhaps none.
        EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
        std::vector<nlohmann::json> events;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    static std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            // The events are const here, so the key must exist: a const lookup in nlohmann's JSON
            // doesn't add a missing one.
            if (e["event"] == name) out.push_back(e);
        }
        return out;
    }
    static std::string RandomLevelLine(const std::vector<nlohmann::json>& events) {
        for (const auto& e : Named(events, "log")) {
            const std::string message = e["message"];
            if (message.rfind("Random level: ", 0) == 0) return message;
        }
        return {};
    }

private:
    fs::path m_dir;
    int m_runs = 0;
};

TEST_F(LevelRun, LevelZeroStartsWithTheCharacterAtTheBottom) {
    const auto events = Run("--level 0 --frames 120");
    const auto loads = Named(events, "load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["mode"], "Normal");
    EXPECT_EQ(loads[0]["key"], "1");
    EXPECT_EQ(loads[0]["sections"], nlohmann::json({41}));
    std::vector<std::string> states;
    for (const auto& e : Named(events, "state")) states.push_back(e["state"]);
    // Compares the whole list, so a further state entered within the 120 frames fails too.
    EXPECT_EQ(states, (std::vector<std::string>{"Initialize", "Setup", "WaitForPlayerStart"}));
    const auto respawns = Named(events, "respawn");
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_EQ(respawns[0]["id"], 0);
    EXPECT_EQ(respawns[0]["y"], 1.0);
}

TEST_F(LevelRun, SectionModesLoadThroughTheDebugLoader) {
    const struct {
        const char* args;
        const char* mode;
        nlohmann::json sections;
    } cases[] = {
        {"--mode sandbox --section 44", "Sandbox", {44}},
        {"--mode debug --section 44", "Debug", {47, 44, 46}},
        {"--level 6", "Normal", {47, 44, 46}},
    };
    // Debug mode on section 44 must give the same stack as level 6, with 47 below and 46 above,
    // while sandbox mode loads the section alone.
    for (const auto& c : cases) {
        const auto loads = Named(Run(std::string(c.args) + " --frames 3"), "load");
        ASSERT_EQ(loads.size(), 1u) << c.args;
        EXPECT_EQ(loads[0]["mode"], c.mode) << c.args;
        EXPECT_EQ(loads[0]["sections"], c.sections) << c.args;
    }
}

TEST_F(LevelRun, TheDailyLevelDependsOnTheDateOnly) {
    const std::string first = RandomLevelLine(Run("--mode daily --date 2027-03-01 --frames 2"));
    // Checked first, since two runs that both logged nothing would compare equal below.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(RandomLevelLine(Run("--mode daily --date 2027-03-01 --frames 2 --seed 99")), first);
    EXPECT_NE(RandomLevelLine(Run("--mode daily --date 2027-03-02 --frames 2")), first);
}

}  // namespace
}  // namespace qw
