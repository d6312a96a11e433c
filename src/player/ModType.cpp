/*
 * Translates between modifiers and their names through one table indexed by enumerator value.
 * ModTypeName indexes it directly, while ParseModType searches it without regard to case.
 */
#include "player/ModType.h"

#include <algorithm>
#include <cctype>

namespace qw {

namespace {

// The order must follow the enumerator values, because the position is the value: ZeroGravity is 3
// and stands fourth.
constexpr std::string_view kNames[kModTypeCount] = {
    "None",        "TrajectoryPowerIncrease_10", "Tiny",     "ZeroGravity", "WeakGravity",
    "StrongGravity", "SquarePlayer",             "TrianglePlayer", "LongTrail", "WideTrail",
    "DoubleJump",  "SlowTargetting",             "ReverseGravity",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // This form of equal also compares lengths, so "Tin" does not match "Tiny". The casts are
    // needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view ModTypeName(ModType mod) {
    const int index = static_cast<int>(mod);
    return index >= 0 && index < kModTypeCount ? kNames[index] : std::string_view{};
}

// "zerogravity" matches entry 3 and gives ZeroGravity. "None" is a known name too and gives
// ModType::None, not an empty result.
std::optional<ModType> ParseModType(std::string_view name) {
    for (int i = 0; i < kModTypeCount; ++i) {
        if (SameIgnoringCase(kNames[i], name)) {
            return static_cast<ModType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace qw
