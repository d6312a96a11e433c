#pragma once

// How a movement path runs. Section records store these as their integer
// values, so the numbers are part of the file format.
namespace qw {

enum class PathTypes { LINEAR = 0, LOOP = 1, ONEWAY = 2 };
enum class MovementTypes { MoveTowards = 0, LerpTowards = 1 };
enum class MovementDirection { Forward = 0, Backward = 1 };

}  // namespace qw
