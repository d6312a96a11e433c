#pragma once

#include "engine/Hook.h"
#include "engine/Math.h"

namespace qw {

class GameObject;

// Builds the scenery behind a level or the menu. The game that draws
// connects its builder; without one (the solver, --no-scenery) levels and
// the menu stand before the plain sky.
class LevelScenery : public Hook<LevelScenery> {
public:
    virtual ~LevelScenery() = default;

    // Under parent (none: at the top of the active scene), its root at world
    // position offset, everything scaled by scale; returns the root, or
    // nothing when it cannot be built.
    virtual GameObject* CreateBackground(GameObject* parent, Vector3 offset, float scale) = 0;
};

}  // namespace qw
