#pragma once

#include <cstdint>

namespace soundsynth {

// A small fixed generator (xorshift64*), so every machine renders the same clips.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    uint64_t Next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform in [0, n).
    int Below(int n) { return static_cast<int>(Unit() * n); }
    // White noise in [-1, 1).
    float Noise() { return static_cast<float>(Unit() * 2.0 - 1.0); }

private:
    uint64_t m_state;
};

}  // namespace soundsynth
