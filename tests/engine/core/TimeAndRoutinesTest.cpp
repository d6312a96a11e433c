/*
 * Drives a Scene frame by frame with chosen real durations and checks what follows from them:
 * scaled and unscaled clocks, fixed physics steps, timed routines and actions posted from another
 * thread. PhysicsTime and Time hold static state that sets how much game time a frame covers, so
 * the fixture resets Time before each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flow/PhysicsTime.h"

namespace qw {
namespace {

// Counts physics steps and the scaled time each one covers.
class StepCounter : public Component {
public:
    // Inside this hook deltaTime reports the fixed step, not the length of the frame.
    void FixedUpdate() override {
        ++steps;
        lastStep = Time::deltaTime();
    }
    int steps = 0;
    float lastStep = 0.0f;
};

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetActive(&scene);
    }
    // Runs before the scene member is destroyed, so the active pointer is never left on a dead
    // scene.
    void TearDown() override { Scene::SetActive(nullptr); }
    Scene scene;
};

TEST_F(TimeTest, AtScaleTwoAPhysicsStepIsFourHundredthsOfGameTimeAndTwoHundredthsOfRealTime) {
    // Enabling physics brings the time scale to 2, which is why one real second yields two of game
    // time.
    PhysicsTime::Enable(true);
    auto* counter = scene.CreateObject("counter")->AddComponent<StepCounter>();
    // One real second in 100 frames of 0.01 s.
    for (int i = 0; i < 100; ++i) {
        scene.Frame(0.01f);
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(counter->lastStep, 0.04f);
    EXPECT_NEAR(Time::time(), 2.0f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    // 2 s of game time / 0.04 = 50 steps in 1 s of real time: one every 0.02 s.
    EXPECT_EQ(counter->steps, 50);
}

TEST_F(TimeTest, HalfScaleSlowsTheScaledClockOnly) {
    PhysicsTime::SetScale(0.5f);
    // The fixed step follows the scale: 0.02 * 0.5 = 0.01 here, against 0.02 * 2 = 0.04 in the
    // test above.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    for (int i = 0; i < 10; ++i) {
        scene.Frame(0.1f);
    }
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
}

TEST_F(TimeTest, PausedPhysicsStillCallsFixedUpdateButDoesNotStepSystems) {
    struct CountingSystem : SceneSystem {
        void FixedStep(float) override { ++steps; }
        int steps = 0;
    };
    auto* system = scene.AddSystem<CountingSystem>();
    PhysicsTime::Enable(true);
    // At scale 2 this frame covers 0.04 s of game time, exactly one fixed step.
    scene.Frame(0.02f);
    EXPECT_EQ(system->steps, 1);
    PhysicsTime::Enable(false);
    EXPECT_TRUE(PhysicsTime::IsPaused());
    // A full second would be worth 50 steps at scale 2, so an unchanged count shows that the pause
    // holds.
    scene.Frame(1.0f);
    EXPECT_EQ(system->steps, 1);
}

TEST_F(TimeTest, TimedRoutineFiresOnceOnItsClock) {
    int scaledFired = 0;
    int unscaledFired = 0;
    Time::SetTimeScale(0.5f);
    scene.routines().After(0.25f, [&] { ++scaledFired; });
    scene.routines().After(0.25f, [&] { ++unscaledFired; }, Routines::Clock::Unscaled);
    for (int i = 0; i < 3; ++i) {
        scene.Frame(0.1f);
    }
    // 0.3 s real = 0.15 s scaled: only the unscaled one is due.
    EXPECT_EQ(scaledFired, 0);
    EXPECT_EQ(unscaledFired, 1);
    // Brings the scaled clock to 23 * 0.05 = 1.15 s, several times the delay, so a repeating timer
    // would show up as a count above 1.
    for (int i = 0; i < 20; ++i) {
        scene.Frame(0.1f);
    }
    EXPECT_EQ(scaledFired, 1);
    EXPECT_EQ(unscaledFired, 1);
}

TEST_F(TimeTest, RoutineOwnedByADestroyedObjectNeverFires) {
    GameObject* owner = scene.CreateObject("owner");
    bool fired = false;
    scene.routines().After(0.05f, [&] { fired = true; }, Routines::Clock::Scaled, owner);
    // The owner goes before the first frame; the ten frames then run far past the 0.05 s delay.
    owner->Destroy();
    for (int i = 0; i < 10; ++i) {
        scene.Frame(0.1f);
    }
    EXPECT_FALSE(fired);
}

TEST_F(TimeTest, ActionPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    // The queue is static, so anything left in it would otherwise run in this test's frames.
    MainThreadQueue::Clear();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnMain{false};
    std::atomic<int> runs{0};
    std::thread worker([&] {
        // The action refers to this test's locals, so it has to run before they go out of scope;
        // the first frame below sees to that.
        MainThreadQueue::Post([&] {
            ranOnMain = std::this_thread::get_id() == mainThread;
            ++runs;
        });
    });
    // After the join the action is certainly queued, so a count of 0 means that posting alone does
    // not run it.
    worker.join();
    EXPECT_EQ(runs, 0);
    scene.Frame(0.01f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ranOnMain);
    // A second frame shows that an action leaves the queue once it has run.
    scene.Frame(0.01f);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qw
