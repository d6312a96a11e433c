/*
 * Turns the raw pointer state into one gesture phase per frame. Read works the phase out on the
 * first call of a frame and repeats it for later callers, because Advance changes state and must
 * not run twice. Whether a gesture belongs to play is settled once, at the press.
 */
#include "player/PlayerInputGate.h"

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "input/TouchDrawPhysics.h"

namespace qw {

bool PlayerInputGate::IgnoresPress(Vector2 screenPoint) {
    const Camera* camera = Camera::Main();
    const float height = camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 0.0f;
    // While the pen is on, a drag draws and is no aim.
    const TouchDrawPhysics* pen = TouchDrawPhysics::Instance();
    // Screen y grows downwards: on a screen 1000 pixels high, presses below y = 950 are ignored.
    return screenPoint.y > height * (1.0f - s_bottomIgnoreInputPercent) || Input::IsPointerOverWidget(screenPoint) ||
           (pen != nullptr && pen->TouchEnabled);
}

PlayerInputGate::Phase PlayerInputGate::Read() {
    const int64_t frame = Time::frameCount();
    if (frame != m_readFrame) {
        m_readFrame = frame;
        m_phase = Advance();
    }
    return m_phase;
}

PlayerInputGate::Phase PlayerInputGate::Advance() {
    if (Input::GetMouseButtonDown()) {
        const Vector2 at = Input::mousePosition();
        m_down = !IgnoresPress(at);
        m_cancelled = false;
        if (m_down) {
            m_pressPosition = at;
            m_pressWorld = Input::mouseWorldPosition();
            m_pressTime = Time::unscaledTime();
            // A cancelled press keeps m_down set, so the following frames read Idle until the
            // release.
            return Input::touchCount() > 1 ? Cancel() : Phase::Began;
        }
        return Phase::Idle;
    }
    if (!m_down) {
        return Phase::Idle;
    }
    if (Input::GetMouseButtonUp()) {
        m_down = false;
        // A second finger first seen in the release frame still cancels, so no Ended is reported.
        if (!m_cancelled && Input::touchCount() > 1) {
            return Cancel();
        }
        return m_cancelled ? Phase::Idle : Phase::Ended;
    }
    if (m_cancelled || !Input::GetMouseButton()) {
        return Phase::Idle;
    }
    return Input::touchCount() > 1 ? Cancel() : Phase::Held;
}

PlayerInputGate::Phase PlayerInputGate::Cancel() {
    m_cancelled = true;
    return Phase::Cancelled;
}

}  // namespace qw
