#pragma once

#include "engine/Hook.h"
#include "engine/Math.h"

namespace qw {

// Whatever is drawn over the game and takes the pointer there (the
// interface's widgets), so that a press on it does not also reach the game.
// With none connected nothing blocks.
class PointerBlocker : public Hook<PointerBlocker> {
public:
    virtual ~PointerBlocker() = default;

    virtual bool BlocksPointer(Vector2 screenPoint) const = 0;
};

}  // namespace qw
