#pragma once

namespace qw {

// Where an accepted stroke point lies in its stroke.
enum class PointType { Begin = 0, Middle = 1, End = 2 };

}  // namespace qw
