/*
 * Keeps a lower limit that kills the character when it drops below it during play, and holds the
 * camera's bottom boundary at the same height. SetHeight sets a target, Update eases the limit
 * toward it and refreshes the camera, and FixedUpdate tests the character. Without a camera rig
 * the limit still kills, but no boundary moves.
 */
#include "player/PlayerDeadzone.h"

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "flow/GameStateManager.h"
#include "input/CameraRig.h"
#include "player/HeightRise.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"

namespace qw {

void PlayerDeadzone::ResetHeight(float height) {
    m_height = height;
    m_heightTarget = height;
    m_heightStart = height;
    // Cancels a rise in progress, which Update would otherwise continue over the new height.
    m_moving = false;
    HoldCamera();
}

void PlayerDeadzone::SetHeight(float height) {
    // Between resets the target only goes up: with a target of 12, a call with 10 changes nothing.
    if (height <= m_heightTarget) {
        return;
    }
    m_heightTarget = height;
    // A new target during a rise starts from the height reached so far, so the limit does not
    // jump.
    m_heightStart = m_height;
    m_moving = true;
    m_startTime = Time::unscaledTime();
}

void PlayerDeadzone::SetActive(bool active) {
    SetEnabled(active);
    SetCameraActive(active);
}

void PlayerDeadzone::SetCameraActive(bool active) {
    if (CameraNumericBoundaries* boundary = CameraBoundary()) {
        boundary->Enabled = active;
        boundary->BottomBoundary = active ? Height() : s_releasedBoundary;
    }
}

void PlayerDeadzone::Start() {
    CameraRig* rig = CameraRig::Main();
    const Camera* camera = Camera::Main();
    m_camRig = RefTo(rig);
    // The rig keeps the size the view rests at; a still camera has only its own.
    const float halfHeight = rig != nullptr ? rig->ScreenSize() : (camera != nullptr ? camera->orthographicSize() : 0.0f);
    // The orthographic size is half the view's height, hence the doubling.
    m_offset = 2.0f * halfHeight * s_offsetScreenHeights;
    HoldCamera();
}

void PlayerDeadzone::Update() {
    if (m_moving) {
        m_height = HeightRise::Step(m_heightStart, m_heightTarget, m_startTime, s_movementDuration, MovementCurve, m_moving);
    }
    HoldCamera();
}

void PlayerDeadzone::FixedUpdate() {
    const GameStateManager* flow = GameStateManager::Instance();
    PlayerManager* players = PlayerManager::Instance();
    if (flow == nullptr || flow->State() != GameState::Playing || players == nullptr) {
        return;
    }
    const PlayerController* player = players->Controller();
    // Tests the lower edge, not the centre: at y 3, scale 2 and radius 1.1 the edge is at 0.8.
    if (player != nullptr && player->transform().position2D().y - player->ScaledRadius() < Height()) {
        players->KillPlayer();
    }
}

void PlayerDeadzone::HoldCamera() {
    // A released limit stays where SetCameraActive put it.
    CameraNumericBoundaries* boundary = CameraBoundary();
    if (boundary != nullptr && boundary->Enabled) {
        boundary->BottomBoundary = Height();
    }
}

CameraNumericBoundaries* PlayerDeadzone::CameraBoundary() const {
    CameraRig* rig = m_camRig.get();
    return rig != nullptr ? &rig->NumericBoundaries() : nullptr;
}

}  // namespace qw
