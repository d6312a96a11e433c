#pragma once

#include <cstdint>

namespace qw {

// The engine clock. Scaled time advances by the unscaled frame time times
// timeScale; the physics step fixedDeltaTime is in scaled seconds.
class Time {
public:
    static float time() { return s_time; }
    static float unscaledTime() { return s_unscaledTime; }
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static float fixedTime() { return s_fixedTime; }
    static float timeScale() { return s_timeScale; }
    // Index of the frame in progress: 0 for the first frame (and before it).
    static int64_t frameCount() { return s_framesBegun > 0 ? s_framesBegun - 1 : 0; }
    static bool inFixedStep() { return s_inFixedStep; }

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);

    // Longest scaled time one frame may hand to the physics, so a slow frame
    // does not snowball into ever more steps.
    static constexpr float kMaximumDeltaTime = 0.3333333f;

    // Driven by the scene loop only.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Scaled time the physics still owes, in steps of fixedDeltaTime.
    static bool ConsumeFixedStep();
    static void Reset();

private:
    static float s_time;
    static float s_unscaledTime;
    static float s_deltaTime;
    static float s_unscaledDeltaTime;
    static float s_fixedDeltaTime;
    static float s_fixedTime;
    static float s_timeScale;
    static float s_fixedAccumulator;
    static int64_t s_framesBegun;
    static bool s_inFixedStep;
};

}  // namespace qw
