/*
 * Advances the scaled and unscaled clocks once a frame and deals out scaled time in fixed steps.
 * BeginFrame fills the accumulator, ConsumeFixedStep takes one step at a time from it, and
 * BeginFixedStep and EndFixedStep bracket each step so that deltaTime reads the step length in
 * between.
 */
#include "engine/Time.h"

#include <algorithm>

namespace qw {

float Time::s_time = 0.0f;
float Time::s_unscaledTime = 0.0f;
float Time::s_deltaTime = 0.0f;
float Time::s_unscaledDeltaTime = 0.0f;
float Time::s_fixedDeltaTime = 0.02f;
float Time::s_fixedTime = 0.0f;
float Time::s_timeScale = 1.0f;
float Time::s_fixedAccumulator = 0.0f;
int64_t Time::s_framesBegun = 0;
bool Time::s_inFixedStep = false;

void Time::SetTimeScale(float scale) { s_timeScale = std::max(0.0f, scale); }

// Kept above zero, because a zero step would never drain the accumulator.
void Time::SetFixedDeltaTime(float step) { s_fixedDeltaTime = std::max(1e-5f, step); }

void Time::BeginFrame(float unscaledDelta) {
    s_framesBegun++;
    s_unscaledDeltaTime = unscaledDelta;
    s_unscaledTime += unscaledDelta;
    // The cap comes after scaling: a 1 second frame at scale 1 adds 0.3333333 to scaled time but 1
    // to unscaled time.
    s_deltaTime = std::min(unscaledDelta * s_timeScale, kMaximumDeltaTime);
    s_time += s_deltaTime;
    s_fixedAccumulator += s_deltaTime;
}

bool Time::ConsumeFixedStep() {
    // A small tolerance keeps 0.0333 + 0.0333 + ... from missing a step to rounding.
    if (s_fixedAccumulator + 1e-6f < s_fixedDeltaTime) {
        return false;
    }
    // With a step of 0.02, 0.05 owed gives two steps and carries 0.01 into the next frame.
    s_fixedAccumulator -= s_fixedDeltaTime;
    return true;
}

void Time::BeginFixedStep() {
    s_inFixedStep = true;
    s_fixedTime += s_fixedDeltaTime;
}

void Time::EndFixedStep() { s_inFixedStep = false; }

void Time::Reset() {
    s_time = s_unscaledTime = s_deltaTime = s_unscaledDeltaTime = 0.0f;
    s_fixedDeltaTime = 0.02f;
    s_fixedTime = 0.0f;
    s_timeScale = 1.0f;
    s_fixedAccumulator = 0.0f;
    s_framesBegun = 0;
    s_inFixedStep = false;
}

}  // namespace qw
