#include "ui/HintCameraFrame.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "input/CameraTargeter.h"

namespace qw {

HintCameraFrame::View HintCameraFrame::Fit(Rect bounds, int width, int height, float freeTop, float freeBottom) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float top = Clamp(freeTop, 0.0f, h);
    const float bottom = Clamp(freeBottom, top + 1.0f, h);
    const float freeHeight = bottom - top;
    const float margin = s_margin * std::min(w, freeHeight);
    const float roomW = std::max(w - 2.0f * margin, 1.0f);
    const float roomH = std::max(freeHeight - 2.0f * margin, 1.0f);
    // Pixels per world unit that fit the rectangle both ways.
    const float scale = std::min(roomW / std::max(bounds.width, 1e-3f), roomH / std::max(bounds.height, 1e-3f));
    const Vector2 middle(bounds.x + 0.5f * bounds.width, bounds.y + 0.5f * bounds.height);
    // The free rows' middle lies this many pixels above the screen's (y down).
    const float raise = 0.5f * h - 0.5f * (top + bottom);
    return {Vector2(middle.x, middle.y - raise / scale), 0.5f * h / scale};
}

std::pair<float, float> HintCameraFrame::FreeRows(float height, float barTop, float barBottom) {
    const float above = std::max(barTop, 0.0f);
    const float below = std::max(height - barBottom, 0.0f);
    return above >= below ? std::pair{0.0f, Clamp(barTop, 0.0f, height)}
                          : std::pair{Clamp(barBottom, 0.0f, height), height};
}

void HintCameraFrame::Frame(Rect bounds, float freeTop, float freeBottom) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    if (!m_framing) {
        m_position = camera->transform().position2D();
        // Without targets the rig stands still and leaves the camera to us.
        CameraTargeter::CacheTargets();
        m_framing = true;
    }
    const View view = Fit(bounds, camera->pixelWidth(), camera->pixelHeight(), freeTop, freeBottom);
    camera->transform().SetPosition(view.Centre);
    camera->SetOrthographicSize(view.OrthographicSize);
}

void HintCameraFrame::Release() {
    if (!m_framing) {
        return;
    }
    m_framing = false;
    CameraTargeter::RestoreTargets();
    // Puts the rig back on its own place and size.
    CameraTargeter::MoveCameraInstantlyToPosition(m_position);
}

}  // namespace qw
