#pragma once

namespace qw {

// Single: every launch needs the ground or a surface. Double: one launch in the air as well.
enum class PlayerJumpType { Single = 0, Double = 1 };

}  // namespace qw
