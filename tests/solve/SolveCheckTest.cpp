#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "solve/Shell.h"
#include "solve/SolveCheck.h"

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

}  // namespace
}  // namespace qw
