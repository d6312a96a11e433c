#pragma once

// Enumerations of the section record. They are stored as their integer
// values, so the numbers are part of the file format. The movement path's
// own enumerations live with the behaviour.
#include "objects/MovementPathTypes.h"

namespace qw {

enum class LevelConnectionType { TOPLEFT = 0, TOPRIGHT = 1, BOTTOMLEFT = 2, BOTTOMRIGHT = 3 };

enum class LevelSpawnerTriggerShape { Circle = 0, Rectangle = 1 };

enum class CameraTargetType { Influence = 0, AreaZoom = 1 };

enum class HintPointType { Start = 0, Point = 1, End = 2 };

}  // namespace qw
