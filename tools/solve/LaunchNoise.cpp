/*
 * Parses the noise limits from text and applies them to launches, taking randomness from the
 * caller's generator so that equal seeds repeat equal draws.
 */
#include "solve/LaunchNoise.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace qw {

namespace {

float Number(const std::string& text, const std::string& what) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the finite check; ptr short of end means
    // trailing text, as in "3x".
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(what + " must be a number of at least 0, not '" + text + "'");
    }
    return value;
}

}  // namespace

LaunchNoise LaunchNoise::Parse(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        throw std::invalid_argument("expects DEGREES,FRACTION (e.g. 3,0.05), not '" + text + "'");
    }
    LaunchNoise noise;
    noise.degrees = Number(text.substr(0, comma), "the turn in degrees");
    noise.fraction = Number(text.substr(comma + 1), "the stretch as a fraction");
    if (noise.degrees > 180.0f || noise.fraction >= 1.0f) {
        throw std::invalid_argument("a turn of at most 180 degrees and a stretch under 1, not '" + text + "'");
    }
    return noise;
}

// A draw of 0 gives -1 and the largest, 16777215, falls just short of 1.
float LaunchNoise::Spread(std::mt19937& random) {
    // 24 bits of the draw, mapped by hand: the standard distributions may
    // differ between libraries, and trials should not.
    return static_cast<float>(random() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

SolveAction LaunchNoise::Apply(const SolveAction& action, std::mt19937& random) const {
    // Returns before drawing, so other actions do not shift the random sequence.
    if (!action.Launches()) {
        return action;
    }
    SolveAction played = action;
    // The turn takes the first draw and the stretch the second; swapping them would change every
    // seeded trial.
    played.angle += degrees * Spread(random);
    played.speed *= 1.0f + fraction * Spread(random);
    return played;
}

}  // namespace qw
