#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "solve/Shell.h"
#include "solve/SolveCheck.h"
#include "solve/SolveRun.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

TEST(SolveCheckTest, OnlyASolveWithinTheJumpGoalSkipsTheSearch) {
    const struct {
        SolveCheck::Replay replay;
        bool passes;
    } cases[] = {
        {{true, 7, 9, 4.0f, ""}, true},
        {{true, 9, 9, 4.0f, ""}, true},
        {{true, 10, 9, 4.0f, ""}, false},  // content changed: more jumps than allowed now
        {{false, 3, 9, 0.0f, ""}, false},  // the goal was never reached
        {{true, 7, 9, 4.0f, "the game wrote no trace"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.replay.Passes(), c.passes) << c.replay.Describe();
    }
}

// The game replays a recorded solution of the test stack, and a stale copy
// that stops one launch short; a missing file or one without its replay
// line is not replayed at all.
class SolveCheckReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("quillowa")) {
            GTEST_SKIP() << "the game binary is not built";
        }
        m_dir = fs::temp_directory_path() / ("solve-check-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        std::ifstream in(fs::path(QUILLOWA_SOURCE_DIR) / "tests" / "solve" / "sections-900-901-902.txt");
        std::stringstream text;
        text << in.rdbuf();
        m_good = text.str();
        m_options.game.date = SolveOptions::s_defaultDate;
        m_options.game.seed = 0;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    SolveCheck::Replay Replay(const std::string& text) {
        const std::string file = (m_dir / "solution.txt").string();
        std::ofstream(file, std::ios::trunc) << text;
        const auto command = SolveCheck::ReplayCommand(fs::absolute("quillowa").string(), m_job, file, m_options,
                                                       (m_dir / "scratch").string());
        if (!command) {
            return {false, 0, 0, 0.0f, "not replayed"};
        }
        Shell::Run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + *command);
        return SolveCheck::ReadTrace((m_dir / "scratch").string());
    }

    fs::path m_dir;
    std::string m_good;
    SolveOptions m_options;
    const SolveCheck::Job m_job{"test stack", {"--sections", "900,901,902"}, "sections-900-901-902.txt", {900, 901, 902}};
};

TEST_F(SolveCheckReplayTest, TheGameTellsARecordedSolutionFromAStaleOne) {
    ASSERT_FALSE(m_good.empty());
    const SolveCheck::Replay good = Replay(m_good);
    EXPECT_TRUE(good.problem.empty()) << good.problem;
    EXPECT_TRUE(good.solved);
    EXPECT_EQ(good.jumps, 3);
    EXPECT_GT(good.time, 0.0f);

    // The last launch (its press, drag and release) dropped.
    std::string stale = m_good;
    for (int line = 0; line < 3; ++line) {
        stale.erase(stale.rfind('\n', stale.size() - 2) + 1);
    }
    const SolveCheck::Replay shorter = Replay(stale);
    EXPECT_TRUE(shorter.problem.empty()) << shorter.problem;
    EXPECT_FALSE(shorter.solved);
    EXPECT_FALSE(shorter.Passes());

    // Without the replay line there is no frame count to run to.
    const SolveCheck::Replay headless = Replay(m_good.substr(m_good.find("\n4 ") + 1));
    EXPECT_EQ(headless.problem, "not replayed");
    EXPECT_FALSE(SolveCheck::ReplayCommand("quillowa", m_job, (m_dir / "missing.txt").string(), m_options,
                                           (m_dir / "scratch").string()));
}

// The game takes a press whether or not the character has come to rest;
// the solver's replay of a recording must take it at the same frame, or a
// recorded solution means one thing to the game and another to the hints.
TEST_F(SolveCheckReplayTest, ThePressOfALaunchBeforeTheCharacterRestsIsPlayedAsTheGamePlaysIt) {
    ASSERT_FALSE(m_good.empty());
    // The last launch pressed five frames early, while the character still
    // settles from the hold launch before it.
    std::istringstream lines(m_good);
    std::string early;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            const long frame = std::stol(line);
            if (frame >= 219) {
                line = std::to_string(frame - 5) + line.substr(line.find(' '));
            }
        }
        early += line + "\n";
    }
    ASSERT_NE(early, m_good);
    const SolveCheck::Replay game = Replay(early);
    ASSERT_TRUE(game.solved) << game.Describe();

    const std::string file = (m_dir / "early.txt").string();
    std::ofstream(file, std::ios::trunc) << early;
    SolveOptions options = SolveOptions::Parse({"--sections", "900,901,902", "--solution", file, "--out",
                                                (m_dir / "replayed.txt").string()});
    const SolveRun::Report solver = SolveRun::Solve(options);
    EXPECT_TRUE(solver.solved) << solver.message;
    EXPECT_EQ(solver.jumps, game.jumps);
    EXPECT_FLOAT_EQ(solver.time, std::round(game.time * 10.0f) / 10.0f);
    // Every event played at the frame the recording gives it.
    const auto events = [](const std::string& path) {
        std::ifstream in(path);
        std::string text, line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#') text += line + "\n";
        }
        return text;
    };
    EXPECT_EQ(events((m_dir / "replayed.txt").string()), events(file));
}

}  // namespace
}  // namespace qw
