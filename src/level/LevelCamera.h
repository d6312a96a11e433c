#pragma once

#include "engine/Hook.h"
#include "engine/Math.h"

namespace qw {

class Transform;

// What the level asks of the camera rig: zones that pull the camera towards
// a point, or frame a whole area, while the character is in them, and the
// jump to a respawned character. The camera connects itself; with none
// connected the zones are not made and a respawn moves the bare camera.
class LevelCamera : public Hook<LevelCamera> {
public:
    virtual ~LevelCamera() = default;

    // A circle of radius around parent + offset; while `target` (the
    // targets' midpoint when null) is inside, the camera is pulled towards
    // parent with the given share.
    virtual void AddInfluenceZone(Transform& parent, float radius, Vector2 offset, Transform* target,
                                  float strength) = 0;
    // A size.x by size.y rectangle at parent + offset that the camera
    // frames whole while the character is inside.
    virtual void AddFramedArea(Transform& parent, Vector2 offset, Vector2 size) = 0;
    // Puts the camera on position at once, with no easing left over.
    virtual void JumpTo(Vector2 position) = 0;
};

}  // namespace qw
