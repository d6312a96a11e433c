#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace soundsynth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// sin(2 pi x) from a table with linear interpolation (error below 3e-7), far
// cheaper than the library's sine in the synthesis loops.
inline double Sine(double cycles) {
    constexpr int kSize = 4096;
    static const std::vector<double> table = [] {
        std::vector<double> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) {
            t[static_cast<size_t>(i)] = std::sin(2 * kPi * i / kSize);
        }
        return t;
    }();
    const double x = (cycles - std::floor(cycles)) * kSize;
    const int i = static_cast<int>(x);
    const double f = x - i;
    return table[static_cast<size_t>(i)] * (1 - f) + table[static_cast<size_t>(i) + 1] * f;
}

// A stereo bus of dry sound plus a reverb send, addressed in samples.
// Notes write past the nominal end into a tail that later wraps round.
struct Mix {
    explicit Mix(size_t samples) : dryL(samples), dryR(samples), sendL(samples), sendR(samples) {}

    size_t size() const { return dryL.size(); }
    // Equal-power pan, -1 left .. 1 right; `send` of the sound also goes to the reverb.
    void Add(size_t i, float v, float pan, float send) {
        if (i >= dryL.size()) {
            return;
        }
        if (pan != m_pan) {
            const double a = (pan + 1.0) * kPi / 4.0;
            m_pan = pan;
            m_left = static_cast<float>(std::cos(a));
            m_right = static_cast<float>(std::sin(a));
        }
        const float l = v * m_left;
        const float r = v * m_right;
        dryL[i] += l;
        dryR[i] += r;
        sendL[i] += l * send;
        sendR[i] += r * send;
    }

    // A sound already spread across the two sides.
    void AddStereo(size_t i, float l, float r, float send) {
        if (i >= dryL.size()) {
            return;
        }
        dryL[i] += l;
        dryR[i] += r;
        sendL[i] += l * send;
        sendR[i] += r * send;
    }

    std::vector<float> dryL, dryR, sendL, sendR;

private:
    // The gains of the last pan asked for: a note keeps its pan.
    float m_pan = 0;
    float m_left = static_cast<float>(std::sqrt(0.5));
    float m_right = static_cast<float>(std::sqrt(0.5));
};

}  // namespace soundsynth
