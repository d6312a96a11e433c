#pragma once

// Enumerations of the section record. They are stored as their integer
// values, so the numbers are part of the file format.
namespace qw {

enum class LevelConnectionType { TOPLEFT = 0, TOPRIGHT = 1, BOTTOMLEFT = 2, BOTTOMRIGHT = 3 };

enum class LevelSpawnerTriggerShape { Circle = 0, Rectangle = 1 };

enum class CameraTargetType { Influence = 0, AreaZoom = 1 };

// The movement-path behaviour names these as its own nested types.
enum class PathTypes { LINEAR = 0, LOOP = 1, ONEWAY = 2 };
enum class MovementTypes { MoveTowards = 0, LerpTowards = 1 };
enum class MovementDirection { Forward = 0, Backward = 1 };

enum class HintPointType { Start = 0, Point = 1, End = 2 };

}  // namespace qw
