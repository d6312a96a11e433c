/*
 * Forwards camera requests from the game flow and the level to CameraTargeter's class-wide
 * functions and keeps no state, so calls through this object and direct calls act on the same
 * camera.
 */
#include "input/CameraTargeterSeams.h"

#include "input/CameraTargeter.h"

namespace qw {

void CameraTargeterSeams::SetZoomToFit(bool zoomToFit) { CameraTargeter::SetZoomToFit(zoomToFit); }

// True moves the rig in the late update, after the frame; false moves it at the physics step.
void CameraTargeterSeams::SetMoveAfterFrame(bool afterFrame) {
    CameraTargeter::SetUpdateType(afterFrame ? CameraUpdateType::LateUpdate : CameraUpdateType::FixedUpdate);
}

void CameraTargeterSeams::Cleanup() { CameraTargeter::Cleanup(); }

void CameraTargeterSeams::SetTriggerInfluence(Transform& parent, float radius, Vector2 offset, Transform* target,
                                              float strength) {
    CameraTargeter::SetTriggerInfluence(parent, radius, offset, target, strength);
}

void CameraTargeterSeams::SetTriggerArea(Transform& parent, Vector2 offset, Vector2 size) {
    CameraTargeter::SetTriggerArea(parent, offset, size);
}

void CameraTargeterSeams::MoveCameraInstantlyToPosition(Vector2 position) {
    CameraTargeter::MoveCameraInstantlyToPosition(position);
}

}  // namespace qw
