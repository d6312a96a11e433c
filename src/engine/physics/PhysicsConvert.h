/*
 * Converts 2D vectors between the engine's type and Box2D's, unscaled.
 */
#pragma once

#include <box2d/b2_math.h>

#include "engine/Math.h"

namespace qw {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToVector2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace qw
