/*
 * Checks that the level timer counts only time spent playing, through the state manager and then
 * on GameTimer alone. The fixture tests bring the game to a state, run frames of 0.05 s and
 * compare Playtime with the real seconds that should have counted. Time scale, background signals,
 * explicit pauses and the wait for the first move each get a case. The last test drives a Scene
 * and the global clock directly, so it resets the clock itself.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/GameTimer.h"

namespace qw::test {
namespace {

class PlayTimerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        CreateManagers();
    }
    static constexpr int kFramesPerSecond = 20;  // kFrame = 0.05 s
};

TEST_F(PlayTimerTest, CountsGameSecondsAtEveryTimeScale) {
    const struct {
        float scale;
        float perRealSecond;
    } cases[] = {{2.0f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.25f}, {0.01f, 0.005f}};
    // One fixture serves all the cases, so each ends in Cleanup and runs a frame before play
    // starts again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        StartPlaying();
        PhysicsTime::SetScale(c.scale);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * c.scale);
        Frames(2 * kFramesPerSecond);
        // The timer counts half the scaled time. At scale 0.5, 40 frames are 2 real seconds, 1
        // scaled second and 0.5 on the timer.
        EXPECT_NEAR(gsm->Playtime(), 2.0f * c.perRealSecond, 1e-3f);
        gsm->SetState(GameState::Cleanup);
        Frames(1);
    }
}

TEST_F(PlayTimerTest, TimeInTheBackgroundIsNotCounted) {
    // The two hooks have opposite senses: pause takes true on leaving, focus takes false. The
    // negated argument brings the game back.
    const struct {
        const char* name;
        void (Scene::*leave)(bool);
        bool leaveArg;
    } cases[] = {{"pause hooks", &Scene::SendApplicationPause, true},
                 {"focus hooks", &Scene::SendApplicationFocus, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying();
        Frames(kFramesPerSecond);
        (scene.*c.leave)(c.leaveArg);
        Frames(3 * kFramesPerSecond);
        EXPECT_NEAR(gsm->Playtime(), 1.0f, 1e-3f);
        (scene.*c.leave)(!c.leaveArg);
        Frames(kFramesPerSecond);
        EXPECT_NEAR(gsm->Playtime(), 2.0f, 1e-3f);
        gsm->SetState(GameState::Cleanup);
        Frames(1);
    }
}

TEST_F(PlayTimerTest, BothBackgroundSignalsTogetherCountTheAbsenceOnce) {
    StartPlaying();
    Frames(kFramesPerSecond);
    scene.SendApplicationFocus(false);
    scene.SendApplicationPause(true);
    Frames(kFramesPerSecond);
    scene.SendApplicationPause(false);
    scene.SendApplicationFocus(true);
    Frames(kFramesPerSecond);
    // One second before and one after the absence. The absent second must not count, nor be
    // subtracted twice.
    EXPECT_NEAR(gsm->Playtime(), 2.0f, 1e-3f);
}

TEST_F(PlayTimerTest, BackgroundWhileWaitingForTheFirstMoveLeavesTheTimerStopped) {
    StartLevel();
    scene.SendApplicationPause(true);
    Frames(kFramesPerSecond);
    scene.SendApplicationPause(false);
    Frames(kFramesPerSecond);
    EXPECT_EQ(gsm->Playtime(), 0.0f);
    // The first move still starts the count from zero.
    gsm->SetState(GameState::Playing);
    Frames(kFramesPerSecond);
    EXPECT_NEAR(gsm->Playtime(), 1.0f, 1e-3f);
}

TEST_F(PlayTimerTest, ResumeIsRefusedWhileWaitingForTheFirstMove) {
    StartLevel();
    gsm->ResumeTimer();
    Frames(kFramesPerSecond);
    EXPECT_EQ(gsm->Playtime(), 0.0f);

    gsm->SetState(GameState::Playing);
    Frames(kFramesPerSecond);
    gsm->PauseTimer();
    // Pauses do not nest: the single ResumeTimer below must undo both.
    gsm->PauseTimer();
    Frames(kFramesPerSecond);
    EXPECT_NEAR(gsm->Playtime(), 1.0f, 1e-3f);
    gsm->ResumeTimer();
    Frames(kFramesPerSecond);
    EXPECT_NEAR(gsm->Playtime(), 2.0f, 1e-3f);

    // A checkpoint banks the run and starts counting again from zero.
    gsm->StoredPlaytime += gsm->Playtime();
    gsm->ResetTimer();
    EXPECT_EQ(gsm->Playtime(), 0.0f);
    Frames(kFramesPerSecond);
    EXPECT_NEAR(gsm->Playtime(), 1.0f, 1e-3f);
    // 2 s banked before the reset plus 1 s since.
    EXPECT_NEAR(gsm->TotalPlaytime(), 3.0f, 1e-3f);
}

TEST_F(PlayTimerTest, JumpCountIsTheBankedJumpsWithoutASlingshot) {
    gsm->StoredJumpCount = 3;
    EXPECT_EQ(gsm->JumpCount(), 3);
    CallLog log;
    FakePlayer player{log};
    player.launches = 4;
    gsm->Seams().Player = &player;
    EXPECT_EQ(gsm->JumpCount(), 7);
    // The fake player is a local that dies before the fixture's TearDown, so the pointer is
    // cleared here.
    gsm->Seams().Player = nullptr;
    EXPECT_EQ(gsm->JumpCount(), 3);
}

TEST(GameTimerTest, PausedStretchesAreLeftOut) {
    Time::Reset();
    PhysicsTime::SetScale(2.0f);
    Scene scene;
    GameTimer timer;
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(timer.GetTime(), 0.0f);

    scene.Frame(0.1f);
    EXPECT_FLOAT_EQ(timer.StartTimer(), 0.1f);  // 0.2 s of game time at scale 2
    scene.Frame(0.1f);
    timer.PauseTimer();
    scene.Frame(0.1f);
    // A repeated pause must keep the first pause's moment; otherwise the frame between the two
    // would count and give 0.2.
    timer.PauseTimer();
    EXPECT_NEAR(timer.GetTime(), 0.1f, 1e-5f);
    timer.ResumeTimer();
    scene.Frame(0.1f);
    EXPECT_NEAR(timer.GetTime(), 0.2f, 1e-5f);
    EXPECT_FALSE(timer.IsPaused());
    timer.EndTimer();
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(timer.GetTime(), 0.0f);
}

}  // namespace
}  // namespace qw::test
