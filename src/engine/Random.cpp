/*
 * Every draw advances the one shared state by a single step through NextUInt, so an added or
 * dropped draw shifts all later results. Saving the state and setting it again replays the same
 * sequence.
 */
#include "engine/Random.h"

#include <cmath>

namespace qw {

Random::State Random::s_state = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u}};

namespace {
// k must stay within 1..31, since shifting by 32 bits is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix32(uint32_t& s) {
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(int32_t seed) {
    uint32_t s = static_cast<uint32_t>(seed);
    for (uint32_t& word : s_state.s) {
        word = SplitMix32(s);
    }
    // xoshiro must not start from all zeros.
    if ((s_state.s[0] | s_state.s[1] | s_state.s[2] | s_state.s[3]) == 0) {
        s_state.s[0] = 1;
    }
}

uint32_t Random::NextUInt() {
    uint32_t* s = s_state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216 and does not round up
// to 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / 16777216.0f; }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Taken in double because the difference of two ints can overflow an int.
    const double span = static_cast<double>(maxExclusive) - minInclusive;
    return minInclusive + static_cast<int>(std::floor(static_cast<double>(Value()) * span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + Value() * (maxInclusive - minInclusive);
}

Random::State Random::GetState() { return s_state; }
void Random::SetState(const State& state) { s_state = state; }

}  // namespace qw
