#pragma once

#include <optional>
#include <string_view>

namespace qw {

// The game-changing modifiers a player may switch on.
enum class ModType {
    None = 0,
    TrajectoryPowerIncrease_10 = 1,
    Tiny = 2,
    ZeroGravity = 3,
    WeakGravity = 4,
    StrongGravity = 5,
    SquarePlayer = 6,
    TrianglePlayer = 7,
    LongTrail = 8,
    WideTrail = 9,
    DoubleJump = 10,
    SlowTargetting = 11,
    ReverseGravity = 12,
};

constexpr int kModTypeCount = 13;

// The enumerator's name, e.g. "ZeroGravity".
std::string_view ModTypeName(ModType mod);
// The modifier with that name, ignoring case; nothing for an unknown name.
std::optional<ModType> ParseModType(std::string_view name);

}  // namespace qw
