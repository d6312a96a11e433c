#pragma once

#include "engine/Hook.h"

namespace qw {

class GameObject;

// Which objects are the player's drawn shapes, which timed zones never
// count. The drawing connects itself while it lives.
class LevelDrawnShapes : public Hook<LevelDrawnShapes> {
public:
    virtual ~LevelDrawnShapes() = default;

    virtual bool IsDrawnShape(const GameObject& object) const = 0;
};

}  // namespace qw
