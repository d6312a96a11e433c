#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "solve/SolveAction.h"

namespace qw {

// How far an imprecise finger strays: every launch's drag is turned by up to
// `degrees` either way and stretched or shortened by up to `fraction` of its
// length, uniformly. Taps, holds and waits are played as they are.
struct LaunchNoise {
    float degrees = 0.0f;
    float fraction = 0.0f;

    // "DEG,FRACTION", e.g. "3,0.05"; throws std::invalid_argument.
    static LaunchNoise Parse(const std::string& text);

    // The action as the finger plays it, drawing from `random`.
    SolveAction Apply(const SolveAction& action, std::mt19937& random) const;
    // The same draws on every machine: a uniform value in [-1, 1].
    static float Spread(std::mt19937& random);
};

}  // namespace qw
