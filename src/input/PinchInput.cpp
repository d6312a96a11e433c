/*
 * Scales the camera view with the distance between two fingers. The first frame with two touches
 * stores the finger distance, view size and boundary switch and turns zoom-to-fit off; later
 * frames scale that stored size. The pinch ends, and the boundary switch is put back, once no
 * finger is left.
 */
#include "input/PinchInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flow/GameStateManager.h"
#include "input/CameraRig.h"
#include "input/CameraTargeter.h"

namespace qw {

namespace {

bool PinchAllowed() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr && (flow->State() == GameState::Playing || flow->State() == GameState::WaitForPlayerStart);
}

}  // namespace

void PinchInput::Update() {
    if (!PinchAllowed()) {
        return;
    }
    CameraRig* rig = CameraRig::Main();
    m_touchCount = Input::touchCount();
    if (m_touchCount == 2) {
        const float distance = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
        if (!m_pinching) {
            m_pinching = true;
            m_pinchStartDistance = distance;
            m_pinchScale = 1.0f;
            const Camera* camera = Camera::Main();
            m_pinchMaxDistance = s_maxDistanceShare * static_cast<float>(camera != nullptr ? camera->pixelHeight() : 1);
            m_cameraZoomSize = CameraTargeter::GetScreenSize();
            m_boundariesActive = rig != nullptr && rig->NumericBoundaries().Enabled;
            if (rig != nullptr) {
                rig->NumericBoundaries().Enabled = false;
            }
            CameraTargeter::SetZoomToFit(false);
            return;
        }
        // On a screen 1080 pixels high the full travel is 270: fingers 135 closer give k = -0.5
        // and a scale of Lerp(1, 4, 0.5) = 2.5, while 135 further apart give 0.75.
        const float k = (distance - m_pinchStartDistance) / m_pinchMaxDistance;
        m_pinchScale = Lerp(1.0f, k < 0.0f ? s_scaleMax : s_scaleMin, Clamp01(std::fabs(k)));
        CameraTargeter::UpdateScreenSize(m_pinchScale * m_cameraZoomSize);
    } else if (m_touchCount > 0) {
        // With other than two fingers down the last scale stays, and a returning finger goes on
        // from the stored start distance.
        if (m_pinching) {
            CameraTargeter::UpdateScreenSize(m_pinchScale * m_cameraZoomSize);
        }
    } else {
        if (m_pinching && rig != nullptr) {
            rig->NumericBoundaries().Enabled = m_boundariesActive;
        }
        m_pinching = false;
    }
}

}  // namespace qw
