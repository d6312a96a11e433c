/*
 * Turns touch drawing off for presses that begin close to chosen screen edges and puts the earlier
 * setting back after the release. Update acts on TouchDrawPhysics, which reads the pointer in
 * LateUpdate, so the switch is off before the press can draw. m_ignoreInput marks the span from
 * the press to the posted restore.
 */
#include "input/TouchDrawInputIgnore.h"

#include "engine/MainThreadQueue.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "input/TouchDrawPhysics.h"

namespace qw {

namespace {

Vector2 ScreenSize() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()))
                             : Vector2(1280.0f, 720.0f);
}

}  // namespace

void TouchDrawInputIgnore::Start() { m_edgeWidth = EdgePercent * ScreenSize().x; }

void TouchDrawInputIgnore::Update() {
    TouchDrawPhysics* draw = TouchDrawPhysics::Instance();
    if (draw == nullptr) {
        return;
    }
    const bool pressed = Input::GetMouseButtonDown();
    const bool held = Input::GetMouseButton();
    // Screen y runs down, so the top band is the one near y = 0.
    const Vector2 screen = Input::mousePosition();
    const Vector2 size = ScreenSize();
    const bool inBand = (IgnoreEdgeLeft && screen.x < m_edgeWidth) ||
                        (IgnoreEdgeRight && screen.x > size.x - m_edgeWidth) ||
                        (IgnoreEdgeTop && screen.y < m_edgeWidth) ||
                        (IgnoreEdgeBottom && screen.y > size.y - m_edgeWidth);
    if (pressed && inBand) {
        // Saved on the first press alone: a second press before the restore would otherwise store
        // the false written below as the earlier setting.
        if (!m_ignoreInput) {
            m_touchDrawActive = draw->TouchEnabled;
        }
        draw->TouchEnabled = false;
        m_ignoreInput = true;
    } else if (!held && m_ignoreInput) {
        // Restored after this frame's drawing has seen the release, so it does not draw.
        MainThreadQueue::Post([this, self = weak_from_this()] {
            // Several frames may post this before it runs; the first to run clears m_ignoreInput,
            // so the others do nothing.
            if (self.expired() || !m_ignoreInput) {
                return;
            }
            if (TouchDrawPhysics* d = TouchDrawPhysics::Instance()) {
                d->TouchEnabled = m_touchDrawActive;
            }
            m_ignoreInput = false;
        });
    }
}

}  // namespace qw
