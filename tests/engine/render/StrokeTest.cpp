/*
 * Checks how lines and trails become filled strokes, by probing single world points just inside
 * and just outside the expected shape. The line tests cover width, ends, corners, loops,
 * coordinate spaces and blending along the length. The trail test drives its object through scene
 * frames, since points are recorded and aged there and not while rendering. Tests with several
 * cases reset the scene between them so that strokes do not overlap.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace qw {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

class StrokeTest : public RenderFixture {
protected:
    // Leaves the colour at its default, which the tests expect to be white. The returned line
    // belongs to an object in the scene, so it must not be used after the scene is reset.
    LineRenderer* AddLine(std::vector<Vector2> points, float width, bool loop = false) {
        auto* line = scene.CreateObject("line")->AddComponent<LineRenderer>();
        line->SetPoints(std::move(points));
        line->SetWidth(width);
        line->SetLoop(loop);
        return line;
    }
};

TEST_F(StrokeTest, LineOfWidthWCoversHalfWOnEachSide) {
    struct Case {
        const char* what;
        Vector2 from, to;
    };
    const Case cases[] = {
        {"horizontal", {-5, 0}, {5, 0}},
        {"vertical", {0, -5}, {0, 5}},
        {"diagonal", {-4, -4}, {4, 4}},
        {"backwards", {5, 1}, {-5, -1}},
    };
    for (const Case& c : cases) {
        ResetScene();
        AddLine({c.from, c.to}, 1.2f);
        Render();
        const Vector2 dir = (c.to - c.from).Normalized();
        // The direction turned by a quarter, of length 1, so the probe offsets below are true
        // distances from the line whatever its slope.
        const Vector2 side{-dir.y, dir.x};
        const Vector2 mid = (c.from + c.to) * 0.5f;
        // A width of 1.2 covers 0.6 on each side, so 0.45 is inside and 0.8 outside. Probing both
        // sides catches a stroke that is shifted sideways.
        for (const float s : {-1.0f, 1.0f}) {
            EXPECT_TRUE(Near(PixelAt(mid + side * (0.45f * s)), kWhite)) << c.what;
            EXPECT_TRUE(Near(PixelAt(mid + side * (0.8f * s)), kBackground)) << c.what;
        }
        // Ends are cut square at the end points.
        EXPECT_TRUE(Near(PixelAt(c.to - dir * 0.3f), kWhite)) << c.what;
        // A round end would reach 0.6 past the point and light this pixel.
        EXPECT_TRUE(Near(PixelAt(c.to + dir * 0.4f), kBackground)) << c.what;
    }
}

TEST_F(StrokeTest, RightAngleCornerIsFilledWithoutANotch) {
    AddLine({{-4, 0}, {0, 0}, {0, 4}}, 1.0f);
    Render();
    // The two segments end at x = 0 and y = 0, so the square from there to (0.5, -0.5) is filled
    // only by the join.
    EXPECT_TRUE(Near(PixelAt({0.4f, -0.4f}), kWhite));   // outer corner, mitred square
    EXPECT_TRUE(Near(PixelAt({-0.3f, 0.3f}), kWhite));   // inner corner
    EXPECT_TRUE(Near(PixelAt({0.8f, -0.8f}), kBackground));
}

TEST_F(StrokeTest, SharpCornerIsBevelledInsteadOfSpiking) {
    // Doubling back at a shallow angle: a mitre would reach far to the right.
    AddLine({{-5, 0}, {3, 0}, {-5, 1}}, 0.6f);
    Render();
    EXPECT_TRUE(Near(PixelAt({2.9f, 0.1f}), kWhite));
    // The lines meet at about 7 degrees. A full mitre would run some 0.3 / sin(3.6°) = 4.8 units
    // past the corner, to near x = 7.8, and cover this point.
    EXPECT_TRUE(Near(PixelAt({4.5f, 0.1f}), kBackground));
}

TEST_F(StrokeTest, LoopClosesTheOutline) {
    // Four points make only three edges; the loop adds the one from (-3, 3) back to (-3, -3) and
    // must join it at both ends.
    AddLine({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, 0.5f, true);
    Render();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), kWhite));     // the closing edge
    EXPECT_TRUE(Near(PixelAt({-3.2f, 3.2f}), kWhite)); // its corner
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBackground));
}

TEST_F(StrokeTest, LocalPointsFollowTheObjectWorldPointsDoNot) {
    LineRenderer* local = AddLine({{-1, 0}, {1, 0}}, 0.5f);
    local->transform().SetPosition(Vector2{0, 3});
    LineRenderer* world = AddLine({{-1, 0}, {1, 0}}, 0.5f);
    world->SetUseWorldSpace(true);
    world->transform().SetPosition(Vector2{0, -3});
    Render();
    EXPECT_TRUE(Near(PixelAt({0, 3}), kWhite));
    // This is the world-space line, still at y = 0 although its object was moved to y = -3.
    EXPECT_TRUE(Near(PixelAt({0, 0}), kWhite));
    EXPECT_TRUE(Near(PixelAt({0, -3}), kBackground));
}

TEST_F(StrokeTest, WidthAndColourRunFromStartToEnd) {
    LineRenderer* line = AddLine({{-6, 0}, {6, 0}}, 1.0f);
    line->SetWidth(2.0f, 0.2f);
    line->SetColors(Color(1, 0, 0), Color(0, 0, 1));
    Render();
    // 0.5 of 12 units along is 4% of the way: the width is about 1.93, so 0.8 from the middle is
    // inside, and the colour is 96% red. At x = 5.5 the width is down to about 0.28, so 0.5 is
    // outside.
    EXPECT_TRUE(Near(PixelAt({-5.5f, 0.8f}), Color(0.96f, 0, 0.04f), 12));
    EXPECT_TRUE(Near(PixelAt({5.5f, 0.5f}), kBackground));
    EXPECT_TRUE(Near(PixelAt({5.5f, 0}), Color(0.04f, 0, 0.96f), 12));
}

TEST_F(StrokeTest, TrailKeepsRecentPositionsAndForgetsOldOnes) {
    GameObject* mover = scene.CreateObject("mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.5f);
    trail->SetWidth(1.0f, 1.0f);
    trail->SetColors(kWhite, kWhite);
    // Moving 0.2 units a frame records about every third frame.
    for (int frame = 0; frame < 20; ++frame) {
        mover->transform().SetPosition(Vector2{-4.0f + frame * 0.2f, 0});
        scene.Frame(0.02f);
    }
    // 20 frames take 0.4 s, within the 0.5 s lifetime, so no point has aged out. One point per
    // three frames gives about 7; the range leaves room for how the ends are counted.
    EXPECT_GE(trail->positionCount(), 5u);
    EXPECT_LE(trail->positionCount(), 8u);
    Render();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0}), kWhite));
    EXPECT_TRUE(Near(PixelAt({-0.3f, 0}), kWhite));  // reaches the object between samples
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0.8f}), kBackground));

    // Standing still, every point ages out after `time`.
    for (int frame = 0; frame < 30; ++frame) {
        scene.Frame(0.02f);
    }
    // 30 frames take 0.6 s, longer than the lifetime. One point is still counted, but the old path
    // must be gone from the picture.
    EXPECT_EQ(trail->positionCount(), 1u);
    Render();
    EXPECT_TRUE(Near(PixelAt({-1.5f, 0}), kBackground));

    // Emitting stops before the move, because a jump this far exceeds the minimum distance and
    // would otherwise record a new point.
    trail->SetEmitting(false);
    trail->Clear();
    mover->transform().SetPosition(Vector2{3, 0});
    scene.Frame(0.02f);
    EXPECT_EQ(trail->positionCount(), 0u);
}

}  // namespace
}  // namespace qw
