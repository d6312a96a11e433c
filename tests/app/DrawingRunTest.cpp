// The pen and the hint in the real game process, through scripted input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TraceRun.h"

namespace qw {
namespace {

class DrawingRunTest : public TraceRun {};

// A drag from (x0, y) to (x1, y) in world units over `frames` frames from `start`.
std::string Drag(int start, float x0, float x1, float y, int frames) {
    std::ostringstream s;
    s << start << " down world " << x0 << " " << y << "\n";
    for (int i = 1; i <= frames; ++i) {
        s << start + i << " move world " << x0 + (x1 - x0) * static_cast<float>(i) / frames << " " << y << "\n";
    }
    s << start + frames + 1 << " up world " << x1 << " " << y << "\n";
    return s.str();
}

TEST_F(DrawingRunTest, TheSandboxPenTurnsDragsIntoShapesAndBackIntoAims) {
    const std::string script = "60 click ButtonPen\n" + Drag(70, -31.5f, -25.5f, 5.5f, 12) +
                               "90 click ButtonPen\n"
                               "150 down world -33 1.05\n"
                               "155 move world -34.5 -3\n"
                               "160 up world -34.5 -3\n";
    const auto events = Run("--mode sandbox --section 0 --frames 240", script);
    const auto pens = Named(events, "pen");
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_TRUE(pens[0]["on"].get<bool>());
    EXPECT_FALSE(pens[1]["on"].get<bool>());
    const auto strokes = Named(events, "stroke");
    ASSERT_EQ(strokes.size(), 1u) << "the drag with the pen on draws";
    EXPECT_EQ(strokes[0]["shape"], "polygon");
    EXPECT_GT(strokes[0]["area"].get<float>(), 10.0f);
    EXPECT_LT(strokes[0]["frame"].get<long>(), pens[1]["frame"].get<long>());
    const auto launches = Named(events, "launch");
    ASSERT_EQ(launches.size(), 1u) << "only the drag with the pen off aims";
    EXPECT_GT(launches[0]["frame"].get<long>(), pens[1]["frame"].get<long>());
}

TEST_F(DrawingRunTest, AHintLoopsOverThePausedLevelAndClosingGoesOnAtTheSamePlayTime) {
    // Launch first so the play time runs, then watch the hint loop once and close it.
    const std::string script = "250 down world 6 1.05\n"
                               "252 move world 5.5 0\n"
                               "255 move world 4 -4\n"
                               "260 up world 4 -4\n"
                               "330 click ButtonHint\n"
                               "1700 click HintCloseButton\n";
    const auto events = Run("--level 0 --frames 1760", script);
    const auto hints = Named(events, "hint");
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints.front()["action"], "shown");
    EXPECT_GT(hints.front()["points"].get<int>(), 0) << "level 0's section has a hint";
    EXPECT_EQ(hints.back()["action"], "cleared");
    EXPECT_GE(hints.back()["playbacks"].get<int>(), 1) << "a full loop ran";
    bool restarted = false;
    for (const auto& h : hints) restarted = restarted || h["action"] == "restarted";
    EXPECT_TRUE(restarted);
    EXPECT_GT(hints.front()["playtime"].get<float>(), 0.0f);
    EXPECT_NEAR(hints.back()["playtime"].get<float>(), hints.front()["playtime"].get<float>(), 1e-4f);
}

}  // namespace
}  // namespace qw
