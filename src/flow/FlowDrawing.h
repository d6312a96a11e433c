#pragma once

namespace qw {

// What the game flow needs of the drawing: the player's shapes belong to the
// run, so a reload or a new level starts without them.
class FlowDrawing {
public:
    virtual ~FlowDrawing() = default;

    virtual void ClearShapes() = 0;
};

}  // namespace qw
