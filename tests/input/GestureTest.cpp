/*
 * Drives the two touch gestures, pinch to zoom and the edge swipe, with made-up pointer events.
 * Pointer feeds an event, and Step begins an input frame and runs the scene, so a gesture is
 * spelled out as feed, step, feed, step. The pinch tests need the game flow in a playing state and
 * read the result as the camera's screen size. The swipe tests watch a panel follow the finger,
 * slide and report through callbacks kept in the fixture. Positions are in pixels on the 800 x 600
 * screen, with y growing downwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "input/CameraTargeter.h"
#include "input/PinchInput.h"
#include "input/ScreenSwipe.h"

namespace qw::test {
namespace {

class GestureTest : public CameraFixture {
protected:
    void Pointer(PointerEvent::Type type, int finger, Vector2 at) {
        Input::Feed({type, finger, at});
    }
    // One frame with the pointer events fed since the last one.
    void Step() {
        Input::BeginFrame();
        scene.Frame(kFrame);
    }
};

class PinchTest : public GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        GameObject* managers = scene.CreateObject("Managers");
        managers->AddComponent<DataManager>();
        flow = managers->AddComponent<GameStateManager>();
        managers->AddComponent<CameraTargeter>();
        pinch = managers->AddComponent<PinchInput>();
        // A pinch counts only while the game is being played or waits for the player to start. Two
        // frames bring the flow from Initialize to that waiting state, and the assertion stops the
        // test early if they do not.
        flow->SetState(GameState::Initialize);
        Frames(2);
        ASSERT_EQ(flow->State(), GameState::WaitForPlayerStart);
        rig->NumericBoundaries().Enabled = true;
        // On, so that the tests can see the pinch switch it off and on again, but so low that it
        // does not hold the camera.
        rig->NumericBoundaries().BottomBoundary = -1000.0f;
        CameraTargeter::UpdateScreenSize(10.0f);
    }

    // Two fingers 400 pixels apart, then apart by `spread` more.
    void PinchBy(float spread) {
        // Each finger takes half of the spread, and a negative spread closes the pinch: -150 puts
        // them at 275 and 525, 250 pixels apart.
        m_left = {200 - spread / 2, 300};
        m_right = {600 + spread / 2, 300};
        Pointer(PointerEvent::Type::Down, 1, {200, 300});
        Pointer(PointerEvent::Type::Down, 2, {600, 300});
        // The touch-down gets a frame of its own, so the pinch records its starting distance and
        // size before the fingers move.
        Step();
        Pointer(PointerEvent::Type::Move, 1, m_left);
        Pointer(PointerEvent::Type::Move, 2, m_right);
        Step();
    }

    // The fingers lift where they are.
    void Release() {
        // Uses the positions kept by PinchBy, so lifting the fingers adds no movement that would
        // change the size.
        Pointer(PointerEvent::Type::Up, 1, m_left);
        Pointer(PointerEvent::Type::Up, 2, m_right);
        Step();
        Step();
    }

    Vector2 m_left;
    Vector2 m_right;

    GameStateManager* flow = nullptr;
    PinchInput* pinch = nullptr;
};

struct PinchCase {
    const char* name;
    float spread;  // pixels; the screen is 600 high, so 150 is the full scale
    float size;
};

TEST_F(PinchTest, ScalesTheStartSizeWithinItsLimits) {
    // The spread is measured against a quarter of the screen height, 150 pixels. Closing by all of
    // it gives 10 * 4 = 40 and opening by it gives 5. Closing by 75 is half way from 10 to 40,
    // which is 25. Larger spreads are clamped.
    const PinchCase cases[] = {
        {"closing by a quarter of the screen height zooms out 4x", -150, 40},
        {"closing further stays at 4x", -190, 40},
        {"opening by a quarter zooms in to half", 150, 5},
        {"opening further stays at half", 400, 5},
        {"closing half as far goes half way", -75, 25},
        {"still fingers keep the size", 0, 10},
    };
    for (const PinchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its zoomed size behind, and a pinch scales from the size it
        // starts with.
        CameraTargeter::UpdateScreenSize(10.0f);
        PinchBy(c.spread);
        EXPECT_TRUE(pinch->IsPinching());
        EXPECT_FALSE(rig->NumericBoundaries().Enabled) << "no lower limit while pinching";
        EXPECT_FLOAT_EQ(CameraTargeter::GetScreenSize(), c.size);
        Release();
        EXPECT_FALSE(pinch->IsPinching());
        EXPECT_TRUE(rig->NumericBoundaries().Enabled);
        EXPECT_FLOAT_EQ(CameraTargeter::GetScreenSize(), c.size) << "the zoomed size stays";
    }
}

TEST_F(PinchTest, LiftingOneFingerHoldsThePinchSize) {
    PinchBy(-150);
    Pointer(PointerEvent::Type::Up, 2, m_right);
    Step();
    Step();
    // The pinch sets its size again each frame while it lasts, so this 12 is overwritten with 40
    // in the next step.
    CameraTargeter::UpdateScreenSize(12.0f);  // someone else changes it meanwhile
    Step();
    EXPECT_FLOAT_EQ(CameraTargeter::GetScreenSize(), 40.0f);
    EXPECT_TRUE(pinch->IsPinching());
}

TEST_F(PinchTest, DisablesZoomToFitAndIsIgnoredOutsidePlay) {
    // Left on, zoom to fit would fight the pinch over the size, so starting a pinch turns it off.
    CameraTargeter::SetZoomToFit(true);
    PinchBy(-150);
    EXPECT_FALSE(CameraTargeter::ZoomToFit());
    Release();

    flow->SetState(GameState::Cleanup);
    Frames(1);
    // The flow may move on by itself during the frame, so this makes sure it has not reached a
    // state in which pinching is allowed.
    ASSERT_NE(flow->State(), GameState::Playing);
    ASSERT_NE(flow->State(), GameState::WaitForPlayerStart);
    // The first pinch left the size at 40; back at 10, any effect of the second one would show.
    CameraTargeter::UpdateScreenSize(10.0f);
    PinchBy(-150);
    EXPECT_FALSE(pinch->IsPinching());
    EXPECT_FLOAT_EQ(CameraTargeter::GetScreenSize(), 10.0f);
}

class SwipeTest : public GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        GameObject* holder = scene.CreateObject("Swipe");
        panel = scene.CreateObject("Panel", holder);
        swipe = holder->AddComponent<ScreenSwipe>();
        swipe->PanelTransform = panel->ref();
        // All four edges start switched on; a test turns off what it does not want.
        swipe->SwipeEdgeLeft = swipe->SwipeEdgeRight = swipe->SwipeEdgeTop = swipe->SwipeEdgeBottom = true;
        swipe->OnSwipe = [this] { ++swipes; };
        // The swipe switches drawing off and on through these two, so the drawing flag shows
        // whether it gave touch back.
        swipe->GetTouchEnabled = [this] { return drawing; };
        swipe->SetTouchEnabled = [this](bool on) { drawing = on; };
        Frames(1);
    }

    // Presses at `from` (pixels, y down), drags to `to` and lets go.
    void Drag(Vector2 from, Vector2 to) {
        // Press, move and release each get their own frame, so the swipe sees them as separate
        // phases.
        Pointer(PointerEvent::Type::Down, 0, from);
        Step();
        Pointer(PointerEvent::Type::Move, 0, to);
        Step();
        Pointer(PointerEvent::Type::Up, 0, to);
        Step();
    }

    GameObject* panel = nullptr;
    ScreenSwipe* swipe = nullptr;
    int swipes = 0;
    bool drawing = true;
};

struct SwipeCase {
    const char* name;
    Vector2 from;
    Vector2 to;
    bool valid;
};

TEST_F(SwipeTest, ValidOnlyFromAnEdgeInwardsPastTheShare) {
    // 800 x 600: edges are 40 pixels wide; 20 % is 160 across and 120 down.
    const SwipeCase cases[] = {
        {"left edge, 19 % of the width", {10, 300}, {162, 300}, false},
        {"left edge, 21 % of the width", {10, 300}, {178, 300}, true},
        {"left edge, outwards", {30, 300}, {0, 300}, false},
        {"right edge inwards", {790, 300}, {600, 300}, true},
        {"top edge downwards", {400, 10}, {400, 150}, true},
        {"bottom edge upwards", {400, 590}, {400, 450}, true},
        {"bottom edge, too short", {400, 590}, {400, 500}, false},
        {"away from the edges", {400, 300}, {700, 300}, false},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        swipes = 0;
        Drag(c.from, c.to);
        Frames(40);  // past the longest slide
        EXPECT_FALSE(swipe->IsSliding());
        EXPECT_EQ(swipes, c.valid ? 1 : 0);
        // Valid or not, each gesture must end with the panel hidden and drawing allowed again, or
        // the next case would start from a wrong state.
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(drawing);
    }
}

TEST_F(SwipeTest, PanelFollowsTheFingerThenSlidesHomeBeforeOnSwipe) {
    swipe->SwipeEdgeRight = false;
    Pointer(PointerEvent::Type::Down, 0, {5, 300});
    Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(drawing) << "no drawing while swiping";
    // On the press the panel waits one full screen width to the left, ready to be pulled in.
    EXPECT_EQ(panel->transform().localPosition().XY(), Vector2(-800, 0));

    Pointer(PointerEvent::Type::Move, 0, {305, 250});
    Step();
    // The finger went 300 pixels right and 50 up the screen, so the panel goes from -800 to -500
    // and from 0 to 50.
    EXPECT_EQ(panel->transform().localPosition().XY(), Vector2(-500, 50)) << "y grows upwards";

    Pointer(PointerEvent::Type::Up, 0, {305, 250});
    Step();
    EXPECT_TRUE(swipe->IsSliding());
    // 8 frames are about 0.133 s, just enough to finish the slide but not the rest that follows
    // it.
    Frames(8);  // the 0.12 s slide
    EXPECT_EQ(panel->transform().localPosition().XY(), Vector2(0, 0));
    EXPECT_EQ(swipes, 0) << "a valid swipe rests before it reports";
    Frames(14);
    EXPECT_FALSE(swipe->IsSliding());
    EXPECT_EQ(swipes, 0) << "the report waits for the next frame";
    // Sliding ends one frame before the report, so a listener is called when the panel is already
    // at rest.
    Frames(1);
    EXPECT_EQ(swipes, 1);
    EXPECT_TRUE(drawing);
}

TEST_F(SwipeTest, LockedAxisKeepsTheStartPosition) {
    swipe->AllowYMovement = false;
    Pointer(PointerEvent::Type::Down, 0, {5, 300});
    Step();
    // The finger moves 1995 pixels right, which would put the panel at 1195, but it stops at 800.
    // The 300 pixels upwards are ignored because that axis is locked.
    Pointer(PointerEvent::Type::Move, 0, {2000, 0});
    Step();
    EXPECT_EQ(panel->transform().localPosition().XY(), Vector2(800, 0)) << "clamped to a screen beyond home";
}

}  // namespace
}  // namespace qw::test
