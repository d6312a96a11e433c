#pragma once

#include "engine/Math.h"

namespace qw {

class Transform;

// What level camera targets ask of the camera rig: zones that pull the
// camera towards a point, or frame a whole area, while the character is in
// them. The rig registers itself; with none registered the zones are not
// made.
class CameraTriggerZones {
public:
    virtual ~CameraTriggerZones() = default;

    // A circle of radius around parent + offset; while `target` (the
    // targets' midpoint when null) is inside, the camera is pulled towards
    // parent with the given share.
    virtual void SetTriggerInfluence(Transform& parent, float radius, Vector2 offset, Transform* target,
                                     float strength) = 0;
    // A size.x by size.y rectangle at parent + offset that the camera
    // frames whole while the character is inside.
    virtual void SetTriggerArea(Transform& parent, Vector2 offset, Vector2 size) = 0;

    static CameraTriggerZones* Current() { return s_current; }
    // The rig calls this when it starts, and with null when it goes.
    static void Register(CameraTriggerZones* zones) { s_current = zones; }

private:
    static inline CameraTriggerZones* s_current = nullptr;
};

}  // namespace qw
