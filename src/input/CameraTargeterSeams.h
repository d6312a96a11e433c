#pragma once

#include "flow/FlowCamera.h"
#include "level/LevelCamera.h"

namespace qw {

// What the game flow and the level camera targets ask of the camera,
// passed on to CameraTargeter.
class CameraTargeterSeams : public FlowCamera, public LevelCamera {
public:
    void SetZoomToFit(bool zoomToFit) override;
    void SetMoveAfterFrame(bool afterFrame) override;
    void Cleanup() override;
    void SetTriggerInfluence(Transform& parent, float radius, Vector2 offset, Transform* target,
                             float strength) override;
    void SetTriggerArea(Transform& parent, Vector2 offset, Vector2 size) override;
    void MoveCameraInstantlyToPosition(Vector2 position) override;
};

}  // namespace qw
