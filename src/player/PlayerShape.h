#pragma once

namespace qw {

// The outline a free (not sticky) character rolls with.
enum class PlayerShape { Circle = 0, Square = 1, Pentagon = 2, Triangle = 3 };

}  // namespace qw
