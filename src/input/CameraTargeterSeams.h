#pragma once

#include "flow/FlowCamera.h"
#include "level/CameraTriggerZones.h"

namespace qw {

// What the game flow and the level camera targets ask of the camera,
// passed on to CameraTargeter.
class CameraTargeterSeams : public FlowCamera, public CameraTriggerZones {
public:
    void SetZoomToFit(bool zoomToFit) override;
    void Cleanup() override;
    void SetTriggerInfluence(Transform& parent, float radius, Vector2 offset, Transform* target,
                             float strength) override;
    void SetTriggerArea(Transform& parent, Vector2 offset, Vector2 size) override;
};

}  // namespace qw
