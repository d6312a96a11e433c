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

// A drag from (x0, y0) to (x1, y1) in world units over `frames` frames from `start`.
std::string Drag(int start, float x0, float x1, float y0, int frames, float y1) {
    std::ostringstream s;
    s << start << " down world " << x0 << " " << y0 << "\n";
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        s << start + i << " move world " << x0 + (x1 - x0) * t << " " << y0 + (y1 - y0) * t << "\n";
    }
    s << start + frames + 1 << " up world " << x1 << " " << y1 << "\n";
    return s.str();
}

std::string Drag(int start, float x0, float x1, float y, int frames) { return Drag(start, x0, x1, y, frames, y); }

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

// The character climbs under the rock ledge over the start with a launch
// straight up, a ramp is drawn below it between the left wall and the
// crates, and a launch straight down lands it on the ramp, however the ramp
// came to rest: the ledge and the ramp both span the start's width.
TEST_F(DrawingRunTest, ALaunchStraightDownLandsOnTheRampTheCharacterDrew) {
    const struct {
        const char* size;
        float leftY, rightY;  // the stroke's ends, from the wall to the crates
    } cases[] = {{"1280x720", 6.5f, 6.5f}, {"720x1280", 6.5f, 6.5f}, {"1280x720", 7.0f, 5.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + std::to_string(c.leftY) + " " + std::to_string(c.rightY));
        const std::string script = "20 down world -33 1.05\n25 move world -33 -19\n30 up world -33 -19\n"
                                   "100 click ButtonPen\n" +
                                   Drag(110, -34.4f, -27.6f, c.leftY, 12, c.rightY) +
                                   "130 click ButtonPen\n"
                                   "220 down world -33 12\n225 move world -33 17\n230 up world -33 17\n";
        const auto events = Run(std::string("--mode sandbox --section 0 --frames 300 --size ") + c.size, script);
        const auto launches = Named(events, "launch");
        ASSERT_EQ(launches.size(), 2u);
        EXPECT_GT(launches[0]["velocity"][1].get<float>(), 0.0f);
        EXPECT_LT(launches[1]["velocity"][1].get<float>(), 0.0f) << "the second launch goes down";
        const auto strokes = Named(events, "stroke");
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0]["shape"], "polygon");
        const long down = launches[1]["frame"].get<long>();
        bool onRamp = false;
        for (const auto& g : Named(events, "ground")) {
            onRamp = onRamp || (g["frame"].get<long>() > down && g["object"] == "DrawnShape");
        }
        EXPECT_TRUE(onRamp) << "the character came down on the drawn shape";
    }
}

}  // namespace
}  // namespace qw
