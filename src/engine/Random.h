#pragma once

#include <cstdint>

namespace qw {

// The game's one global pseudo-random generator.
//
// Algorithm (fixed, so a seed gives the same sequence on every machine):
// xoshiro128** (Blackman and Vigna) over four 32-bit words, seeded from the
// 32-bit seed by four rounds of SplitMix32:
//   z = (s += 0x9E3779B9); z = (z ^ z>>16) * 0x85EBCA6B; z = (z ^ z>>13) * 0xC2B2AE35; z ^= z>>16
// Value() is the top 24 bits of the next word divided by 2^24, in [0, 1).
// Range(min, max) for integers is min + floor(Value() * (max - min)), max exclusive;
// for floats min + Value() * (max - min).
class Random {
public:
    static void InitState(int32_t seed);
    static uint32_t NextUInt();
    static float Value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);

    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);

private:
    static State s_state;
};

}  // namespace qw
