#pragma once

namespace qw {

// Slow: time slows down while the player aims.
enum class PlayerTargettingSpeed { Normal = 0, Slow = 1 };

}  // namespace qw
