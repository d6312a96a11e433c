/*
 * Checks how slow motion runs through the effects manager: time falls to the slow scale, waits,
 * then returns to normal and calls back. Each test builds a fresh EffectsScene, requests slow
 * motion and steps the scene, comparing unscaled time with the expected moment because the scaled
 * clock is what is being bent. The parameterised test covers single requests, with and without a
 * callback and with the manager paused. The others overlap requests, so they pin down which
 * callback survives and when time is let go.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fx/EffectsScene.h"

namespace qw::test {

namespace {

struct SlowCase {
    const char* name;
    float duration;
    float delay;
    bool withCallback;
    float pauseFor;                // manager paused this long right after the start
    std::optional<float> firesAt;  // unscaled seconds after the call; none: never
};

class SlowTimeTest : public ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowTimeTest, ScaleFallsAndTheCallbackEndsIt) {
    const SlowCase& c = GetParam();
    EffectsScene s;
    int calls = 0;
    // The lambda is wrapped in the Callback type because a bare lambda and nullptr have no common
    // type for the conditional.
    s.effects->SlowTime(c.duration, c.delay, c.withCallback ? EffectsManager::Callback([&] { ++calls; }) : nullptr);
    // Read before any step runs, so the ramp, the delay and a pause all count towards the time
    // measured below.
    const float start = Time::unscaledTime();
    if (c.pauseFor > 0.0f) {
        s.effects->Pause();
        // The condition is never met, so this steps for the whole pause.
        s.StepUntil([] { return false; }, c.pauseFor);
        EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale()) << "slow motion waits while paused";
        s.effects->Resume();
    }
    // Only unpaused cases look at the ramp. Half way through a 0.5 s ramp, at 0.25 s, the scale
    // must lie strictly between normal and the slowest value, with the effects audio already
    // lowered.
    if (c.pauseFor == 0.0f) {
        s.StepUntil([&] { return Time::unscaledTime() - start >= c.duration * 0.5f; }, 5.0f);
        EXPECT_LT(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
        EXPECT_GT(PhysicsTime::TimeScale(), EffectsTuning::Game().SlowTimeScale);
        EXPECT_LT(s.effects->EffectsAudioPitch(), 1.0f);
    }
    // StepUntil gives back how long it stepped. With no callback the count stays 0, so it runs to
    // the 4 s limit, which the else branch checks with 3.9.
    const float waited = s.StepUntil([&] { return calls > 0; }, 4.0f);
    const float at = Time::unscaledTime() - start;
    if (c.firesAt) {
        ASSERT_EQ(calls, 1);
        EXPECT_NEAR(at, *c.firesAt, 0.05f);
        EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
        EXPECT_FALSE(s.effects->IsSlowTime());
        EXPECT_FLOAT_EQ(s.effects->EffectsAudioPitch(), 1.0f);
        // Further steps would expose a callback that stayed registered after it fired.
        s.Step(60);
        EXPECT_EQ(calls, 1) << "called once";
    } else {
        EXPECT_GT(waited, 3.9f);
        EXPECT_NEAR(PhysicsTime::TimeScale(), EffectsTuning::Game().SlowTimeScale, 1e-4f) << "held until ResumeTime";
        EXPECT_TRUE(s.effects->IsSlowTime());
        s.effects->ResumeTime();
        EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
    }
}

// The callback is due after duration plus delay: 0.5 + 1.25 = 1.75 for GoalTouch. In
// PausedManagerWaits the due time of 1.0 passes inside the 1.5 s pause, so the call comes straight
// after Resume at 1.5, not at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Effects, SlowTimeTest,
    ::testing::Values(SlowCase{"GoalTouch", 0.5f, 1.25f, true, 0.0f, 1.75f},
                      SlowCase{"Death", 0.5f, 0.5f, true, 0.0f, 1.0f},
                      SlowCase{"CollectableLost", 1.0f, 0.0f, true, 0.0f, 1.0f},
                      SlowCase{"NoCallbackHolds", 0.5f, 0.0f, false, 0.0f, std::nullopt},
                      SlowCase{"PausedManagerWaits", 0.5f, 0.5f, true, 1.5f, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlowTimeRetiming, SecondRequestHoldsFullSlownessAndReplacesTheCallback) {
    EffectsScene s;
    int first = 0, second = 0;
    s.effects->SlowTime(0.5f, 0.0f, [&] { ++first; });
    s.Step(10);  // 0.2 s
    const float again = Time::unscaledTime();
    // Arrives 0.2 s into a 0.5 s ramp, while the first callback is still waiting. The new end is
    // 0.3 + 0.2 = 0.5 s after this request; the old one would have come 0.3 s after it.
    s.effects->SlowTime(0.3f, 0.2f, [&] { ++second; });
    s.Step();
    EXPECT_NEAR(PhysicsTime::TimeScale(), EffectsTuning::Game().SlowTimeScale, 1e-4f) << "full slowness at once";
    s.StepUntil([&] { return second > 0; }, 3.0f);
    EXPECT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    EXPECT_NEAR(Time::unscaledTime() - again, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
}

TEST(SlowTimeRetiming, CallbackMayStartTheNextSlowMotion) {
    EffectsScene s;
    int second = 0;
    // The inner request is made while the outer one is ending, so the manager must finish its own
    // clean-up without wiping the new state.
    s.effects->SlowTime(0.1f, 0.0f, [&] { s.effects->SlowTime(0.1f, 0.0f, [&] { ++second; }); });
    s.StepUntil([&] { return second > 0; }, 2.0f);
    EXPECT_EQ(second, 1) << "the slow motion started from a callback is not cancelled by the one that ended";
}

// A slow-time zone holds and releases time as things pass through it: the
// shards of a character that died there must not cost the retry its call,
// or the game waits for ever.
TEST(SlowTimeHolds, AHoldOrItsReleaseDuringADeathsSlowMotionLeavesTheRetryToCome) {
    const struct {
        const char* name;
        bool hold;
        bool release;
    } cases[] = {{"held", true, false}, {"held and released", true, true}, {"released", false, true}};
    for (const auto& c : cases) {
        EffectsScene s;
        int retries = 0;
        const float start = Time::unscaledTime();
        s.effects->SlowTime(0.5f, 0.5f, [&] { ++retries; });
        // At 0.02 s a step this is 0.3 s, still inside the death's 0.5 s ramp. The release below
        // comes at 0.4 s, well before the death's end at 1.0 s.
        s.Step(15);
        // An empty callback marks a hold. Unlike a request that brings its own callback, it must
        // leave the waiting one in place.
        if (c.hold) s.effects->SlowTime(0.25f, 0.0f, {});
        s.Step(5);
        if (c.release) s.effects->ReleaseHeldTime();
        EXPECT_TRUE(s.effects->IsSlowTime()) << c.name;
        s.StepUntil([&] { return retries > 0; }, 3.0f);
        ASSERT_EQ(retries, 1) << c.name;
        EXPECT_NEAR(Time::unscaledTime() - start, 1.0f, 0.05f) << c.name << ": at the death's own end";
        EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale()) << c.name;
    }
    // Without a callback waiting, the release ends the hold at once.
    EffectsScene s;
    s.effects->SlowTime(0.25f, 0.0f, {});
    // 0.4 s, past the 0.25 s ramp, so time is fully held when the release comes.
    s.Step(20);
    s.effects->ReleaseHeldTime();
    EXPECT_FALSE(s.effects->IsSlowTime());
    EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
}

}  // namespace

}  // namespace qw::test
