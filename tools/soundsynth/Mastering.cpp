/*
 * Levels a set of channels in place, to a target RMS or a target peak. Both routes measure every
 * channel first and then apply one shared gain, which keeps the balance between channels. Only the
 * RMS route passes its samples through the limiter.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

namespace soundsynth::Mastering {

namespace {

// Linear up to the knee, then a tanh curve that never reaches 0.9, leaving
// the encoder room for its small overshoots.
float Limit(float x) {
    constexpr float kKnee = 0.65f;
    constexpr float kRoom = 0.25f;
    const float a = std::fabs(x);
    if (a <= kKnee) {
        return x;
    }
    // The curve leaves the knee with slope 1, so there is no corner: an input of 0.9 comes out at
    // about 0.84.
    return std::copysign(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), x);
}

}  // namespace

void Finish(std::vector<std::vector<float>>& channels, float rmsDb) {
    double sum = 0;
    size_t count = 0;
    for (const std::vector<float>& c : channels) {
        for (float v : c) {
            sum += static_cast<double>(v) * v;
        }
        count += c.size();
    }
    const double rms = count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
    // Silent or empty input keeps a gain of 1 instead of dividing by zero. A target of -20 dB is
    // 0.1, so a measured 0.05 is doubled.
    const float gain = rms > 1e-9 ? static_cast<float>(std::pow(10.0, rmsDb / 20.0) / rms) : 1.0f;
    for (std::vector<float>& c : channels) {
        for (float& v : c) {
            v = Limit(v * gain);
        }
    }
}

void Peak(std::vector<std::vector<float>>& channels, float peakDb) {
    float peak = 0;
    for (const std::vector<float>& c : channels) {
        for (float v : c) {
            peak = std::max(peak, std::fabs(v));
        }
    }
    const float gain = peak > 1e-9f ? static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak : 1.0f;
    for (std::vector<float>& c : channels) {
        for (float& v : c) {
            v *= gain;
        }
    }
}

}  // namespace soundsynth::Mastering
