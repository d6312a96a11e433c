#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

// A component on a widget's object that takes drags begun anywhere over the
// widget, also over the buttons inside it. The canvas tells it of every
// press over it; once the pointer has moved far enough the press becomes a
// drag, and the button under it is released without a click.
class UIDragTarget : public Component {
public:
    // Screen pixels throughout, y down.
    virtual void PotentialDrag(Vector2 press) = 0;
    virtual void Drag(Vector2 pointer, Vector2 press) = 0;
    // The pointer went up; `dragged` when the press had become a drag.
    virtual void Release(Vector2 pointer, bool dragged) = 0;
};

}  // namespace qw
