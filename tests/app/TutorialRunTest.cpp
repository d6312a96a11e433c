// The tutorial hands of the first levels in the real game process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TraceRun.h"

namespace qw {
namespace {

class TutorialRunTest : public TraceRun {};

// A level's recorded solution as a script, every frame moved on by `shift`,
// without the lines of the frames in `skip` (before shifting).
std::string Solution(int level, int shift = 0, std::vector<int> skip = {}) {
    std::ifstream in(std::filesystem::path(QUILLOWA_SOURCE_DIR) / "content" / "solutions" /
                     ("level-" + std::to_string(level) + ".txt"));
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int frame = 0;
        std::string rest;
        fields >> frame;
        std::getline(fields, rest);
        if (std::find(skip.begin(), skip.end(), frame) == skip.end()) {
            out << frame + shift << rest << "\n";
        }
    }
    return out.str();
}

std::string Press(int down, int up, float x, float y) {
    std::ostringstream s;
    s << down << " down world " << x << " " << y << "\n" << up << " up world " << x << " " << y << "\n";
    return s.str();
}

TEST_F(TutorialRunTest, AHandFadesOnlyOnceItsGestureIsDoneInItsArea) {
    const struct {
        const char* name;
        int level;
        std::string script;
        int frames;
        const char* done;  // the type that fades, or none
    } cases[] = {
        {"level 0 waiting", 0, "", 200, nullptr},
        {"level 0 launched", 0, Solution(0), 200, "WaitForSlingshot"},
        // The launch onto the top ramp alone: stuck there, no tap yet.
        {"level 1 carried up without a tap", 1, Solution(1, 0, {87, 88}), 300, nullptr},
        // Taps at the start let go and stick again outside the hand's area;
        // they are forgotten by the time the character reaches it.
        {"level 1 taps outside the area", 1, Press(4, 5, -6.5f, 1.05f) + Press(20, 21, -6.5f, 1.05f) +
                                                 Solution(1, 40, {87, 88}), 340, nullptr},
        {"level 1 tap on the ramp", 1, Solution(1), 300, "WaitForStickUnStick"},
        {"level 2 grown once", 2, Press(10, 80, -7.5f, 1.05f), 200, nullptr},
        {"level 2 grown and shrunk", 2, Press(10, 80, -7.5f, 1.05f) + Press(150, 220, -7.5f, 1.05f), 300,
         "WaitForResize"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto events = Named(Run("--level " + std::to_string(c.level) + " --date 2025-01-01 --seed 0 --frames " +
                                          std::to_string(c.frames),
                                      c.script),
                                  "tutorial");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front()["action"], "ready");
        EXPECT_EQ(events.front()["entries"], 1);
        std::optional<nlohmann::json> done, faded;
        for (const auto& e : events) {
            if (e["action"] == "done") done = e;
            if (e["action"] == "faded") faded = e;
        }
        if (c.done == nullptr) {
            EXPECT_FALSE(done.has_value()) << done.value_or(nlohmann::json()).dump();
            continue;
        }
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ((*done)["type"], c.done);
        ASSERT_TRUE(faded.has_value()) << "gone a second after";
        // A second of unscaled time at 60 frames a second.
        EXPECT_NEAR((*faded)["t"].get<float>() - (*done)["t"].get<float>(), 1.0f, 0.05f);
    }
}

// A finished tutorial is saved with the progress, so the next game on the
// same data directory shows no hands.
TEST_F(TutorialRunTest, SolvingTheTutorialLevelsHidesTheHandsInTheNextGame) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const auto events = Run("--level " + std::to_string(level) + " --date 2025-01-01 --seed 0 --frames 700",
                                Solution(level));
        ASSERT_EQ(Named(events, "solved").size(), 1u);
        const auto tutorial = Named(events, "tutorial");
        ASSERT_FALSE(tutorial.empty());
        EXPECT_EQ(tutorial.front()["action"], "ready") << "still taught while the tutorial is unsolved";
    }
    const auto events = Run("--level 0 --date 2025-01-01 --seed 0 --frames 120", "");
    const auto tutorial = Named(events, "tutorial");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(tutorial[0]["action"], "completed");
    EXPECT_EQ(tutorial[0]["hidden"], 1);
}

}  // namespace
}  // namespace qw
