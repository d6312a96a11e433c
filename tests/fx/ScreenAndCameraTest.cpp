/*
 * Follows the effects that act on the whole screen or on the camera: flash, fade, zoom, shake and
 * slow time. Most tests make a request, look at the state part way, then check the end state and
 * how often the callback ran. A small recording camera rig notes what the manager asks of it. The
 * last test reaches a manager through the game flow's seam instead of directly, and replaces that
 * manager while the flow stays alive.
 */
#include <gtest/gtest.h>

#include "fx/EffectsCamera.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsScene.h"

namespace qw::test {

namespace {

bool Near(Color a, Color b, float eps = 0.02f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps &&
           std::fabs(a.a - b.a) <= eps;
}

TEST(ScreenEffects, FlashStartsHalfTransparentAndGoes) {
    EffectsScene s;
    s.effects->ScreenFlash(Color(1, 0, 0, 1), 0.5f);
    // Read before any frame runs: the flash must show at once, with an alpha of 0.5 although the
    // colour asked for has 1.
    EXPECT_TRUE(Near(s.effects->ScreenFlashColor(), Color(1, 0, 0, 0.5f)));
    s.Step(10);
    const Color mid = s.effects->ScreenFlashColor();
    EXPECT_GT(mid.a, 0.0f);
    EXPECT_LT(mid.a, 0.5f);
    // Together with the ten frames above this makes 0.6 s, enough for the flash to be over.
    s.Step(20);
    EXPECT_EQ(s.effects->ScreenFlashColor(), Color::Clear()) << "the overlay is off after the flash";
}

TEST(ScreenEffects, FadeDuringAFadeIsIgnoredWithItsCallback) {
    EffectsScene s;
    int first = 0, second = 0;
    s.effects->ScreenFade(Color::Clear(), Color::White(), [&] { ++first; });
    s.Step(5);
    s.effects->ScreenFade(Color::Black(), Color(1, 0, 0, 1), [&] { ++second; });
    s.StepUntil([&] { return first > 0; }, 2.0f);
    // The extra frames would bring out a second fade that had been queued rather than ignored.
    s.Step(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(s.effects->IsScreenFadeRunning());
    EXPECT_TRUE(Near(s.effects->ScreenFadeColor(), Color::White())) << "the last colour stays";
    s.effects->ScreenFadeClear();
    EXPECT_EQ(s.effects->ScreenFadeColor(), Color::Clear());
    // A new fade may start once the old one is over.
    s.effects->ScreenFade(Color::Black(), Color(1, 0, 0, 1), [&] { ++second; });
    s.StepUntil([&] { return second > 0; }, 2.0f);
    EXPECT_EQ(second, 1);
}

TEST(ScreenEffects, ClearedFadeNeverCallsBack) {
    EffectsScene s;
    int calls = 0;
    s.effects->ScreenFade(Color::Clear(), Color::White(), [&] { ++calls; });
    s.Step(5);
    s.effects->ScreenFadeClear();
    // The 60 frames, 1.2 s, give a fade that was only hidden time to finish and call back.
    s.Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.effects->ScreenFadeColor(), Color::Clear());
}

// Records what the effects ask of the camera, connected while it lives.
struct ZoomToFitLog : EffectsCamera {
    // The tests declare the log after the scene, so it is destroyed first and disconnects while
    // the manager still exists.
    ZoomToFitLog() { Connect(this); }
    ~ZoomToFitLog() override { Disconnect(this); }
    void FrameAllTargets(bool on) override { calls.push_back(on); }
    void MoveAfterFrame(bool afterFrame) override { afterFrameCalls.push_back(afterFrame); }
    void DropTargets() override {}
    std::vector<bool> calls;
    std::vector<bool> afterFrameCalls;
};

// Slow time and a pause move the camera rig to after the frame updates; normal
// time and the end of the pause take it back to the physics steps.
TEST(EffectsCamera, SlowTimeAndPauseMoveTheRigAfterTheFrame) {
    EffectsScene s;
    ZoomToFitLog rig;
    s.effects->SlowTime(0.5f, 0.0f, nullptr);
    EXPECT_EQ(rig.afterFrameCalls, (std::vector<bool>{true}));
    s.effects->Pause();
    s.effects->Resume();
    // The rig is told on each change, even when the answer stays the same: one call for slow time,
    // one for the pause and one for its end. The last is true because time is still slow.
    EXPECT_EQ(rig.afterFrameCalls, (std::vector<bool>{true, true, true})) << "still slow after the pause";
    s.effects->ResumeTime();
    EXPECT_EQ(rig.afterFrameCalls.back(), false);
    s.effects->Pause();
    EXPECT_EQ(rig.afterFrameCalls.back(), true);
    s.effects->Resume();
    EXPECT_EQ(rig.afterFrameCalls.back(), false);
}

// The zoom starts from the scene's size of 10, so zooming in to 1 covers 9 units and zooming out
// to 39 covers 29. Only zooming out is expected to turn the rig's framing of all targets off.
struct ZoomCase {
    const char* name;
    bool zoomIn;
    bool stopEarly;
    float target;
    bool turnsFitOff;
};

class CameraZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoomTest, ReachesItsSizeOnceWithItsAction) {
    const ZoomCase& c = GetParam();
    EffectsScene s;
    ZoomToFitLog rig;
    int actions = 0;
    const float from = s.camera->orthographicSize();
    auto action = [&] { ++actions; };
    c.zoomIn ? s.effects->CameraZoomIn(action) : s.effects->CameraZoomOut(action);
    s.Step(10);
    const float mid = s.camera->orthographicSize();
    EXPECT_GT(std::fabs(mid - from), 0.0f);
    // After 0.2 s the size must have moved but not arrived, which also makes sure that the early
    // stop below interrupts a running zoom.
    EXPECT_LT(std::fabs(mid - from), std::fabs(c.target - from));
    if (c.stopEarly) {
        // Stopping finishes the zoom rather than freezing it: the size jumps to the target and the
        // action runs, with no frame in between.
        s.effects->CameraZoomStop();
    } else {
        s.Step(40);
    }
    EXPECT_FLOAT_EQ(s.camera->orthographicSize(), c.target);
    EXPECT_FALSE(s.effects->IsCameraZoomRunning());
    // Stopping a zoom that is already over must not run the action a second time.
    s.effects->CameraZoomStop();
    s.Step(10);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(rig.calls, c.turnsFitOff ? std::vector<bool>{false} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(Effects, CameraZoomTest,
                         ::testing::Values(ZoomCase{"In", true, false, 1.0f, false},
                                           ZoomCase{"Out", false, false, 39.0f, true},
                                           ZoomCase{"StoppedHalfWay", true, true, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraZoom, ZoomOutImmediateSetsTheDefaultSizeAndTurnsFitOff) {
    EffectsScene s;
    ZoomToFitLog rig;
    s.effects->CameraZoomOutImmediate();
    // Read without a frame in between, since the size has to change within the call.
    EXPECT_FLOAT_EQ(s.camera->orthographicSize(), 39.0f);
    EXPECT_EQ(rig.calls, std::vector<bool>{false});
}

TEST(CameraShake, SecondShakeIsDroppedAndTheCameraComesBack) {
    EffectsScene s;
    const Vector2 home = s.camera->transform().position2D();
    int first = 0, second = 0;
    s.effects->CameraShake([&] { ++first; });
    // Asked for while the first shake runs, so it is dropped together with its callback; the count
    // of 0 below proves both.
    s.effects->CameraShake([&] { ++second; });
    s.Step(5);
    EXPECT_TRUE(s.effects->IsShaking());
    EXPECT_GT(Vector2::Distance(s.camera->transform().position2D(), home), 0.0f);
    s.StepUntil([&] { return first > 0; }, 2.0f);
    s.Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(s.effects->IsShaking());
    EXPECT_NEAR(Vector2::Distance(s.camera->transform().position2D(), home), 0.0f, 1e-4f);
    // Stopping returns the camera at once and lets the next shake in.
    s.effects->CameraShake([&] { ++second; });
    s.Step(3);
    s.effects->CameraStopShake();
    EXPECT_NEAR(Vector2::Distance(s.camera->transform().position2D(), home), 0.0f, 1e-4f);
    s.effects->CameraShake({});
    EXPECT_TRUE(s.effects->IsShaking());
}

TEST(FlowSeam, TheManagerServesTheGameFlowWhileItLives) {
    EffectsScene s;
    GameStateManager* flow = s.scene.CreateObject("Flow")->AddComponent<GameStateManager>();
    GameObject* second = s.scene.CreateObject("Effects2");
    auto* effects = second->AddComponent<EffectsManager>();
    ASSERT_EQ(effects, nullptr) << "a second manager removes itself";
    // From here on the scene's own effects pointer is no longer valid, so the rest of the test
    // uses the new manager.
    s.effects->gameObject().Destroy();
    s.Step();
    auto* fresh = s.scene.CreateObject("Effects3")->AddComponent<EffectsManager>();
    ASSERT_NE(fresh, nullptr);
    // The seam must already point to a manager before the new one has had its first frame.
    ASSERT_NE(flow->Seams().Presentation, nullptr);
    s.Step();
    flow->Seams().Presentation->SlowTime(0.25f, 0.0f, {});
    s.Step(20);
    // The 20 frames last 0.4 s, past the 0.25 passed to SlowTime, so the scale should have settled
    // at the tuning's value.
    EXPECT_NEAR(PhysicsTime::TimeScale(), EffectsTuning::Game().SlowTimeScale, 1e-4f);
        flow->Seams().Presentation->ClearAll();
    EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
    fresh->gameObject().Destroy();
    s.Step();
    EXPECT_EQ(flow->Seams().Presentation, nullptr) << "a manager that goes leaves the flow's seam";
}

}  // namespace

}  // namespace qw::test
