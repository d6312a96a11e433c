/*
 * Adds a fading wobble to the camera in LateUpdate and takes exactly that offset off in the next
 * Update, so movement made in between is kept. m_applied remembers how much wobble the position
 * holds, and Stop removes it too.
 */
#include "fx/CameraShaker.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace qw {

// A restart replaces the earlier callback, which then does not run.
void CameraShaker::Shake(const Preset& preset, std::function<void()> onComplete) {
    m_preset = preset;
    m_onComplete = std::move(onComplete);
    m_start = Time::unscaledTime();
    m_shaking = true;
}

void CameraShaker::Stop() {
    m_shaking = false;
    m_onComplete = nullptr;
    TakeOffOffset();
}

void CameraShaker::TakeOffOffset() {
    if (m_applied == Vector2()) {
        return;
    }
    transform().SetPosition(transform().position2D() - m_applied);
    m_applied = {};
}

void CameraShaker::Update() { TakeOffOffset(); }

void CameraShaker::LateUpdate() {
    TakeOffOffset();
    if (!m_shaking) {
        return;
    }
    const float t = m_preset.Duration > 0.0f ? (Time::unscaledTime() - m_start) / m_preset.Duration : 1.0f;
    if (t >= 1.0f) {
        m_shaking = false;
        // Moved out and cleared before the call, so the callback can start a new shake without
        // losing its own completion.
        if (auto done = std::move(m_onComplete)) {
            m_onComplete = nullptr;
            done();
        }
        return;
    }
    // Two incommensurate sines per axis read as random wobble, not a circle.
    const float phase = (Time::unscaledTime() - m_start) * m_preset.Frequency * 2.0f * kPi;
    // Halfway through, an Amplitude of 0.5 is down to 0.25 * 0.5 = 0.125.
    const float fall = (1.0f - t) * (1.0f - t) * m_preset.Amplitude;
    m_applied = Vector2(std::sin(phase) * 0.7f + std::sin(phase * 1.73f + 1.1f) * 0.3f,
                        std::sin(phase * 1.31f + 0.4f) * 0.7f + std::sin(phase * 2.11f) * 0.3f) *
                fall;
    transform().SetPosition(transform().position2D() + m_applied);
}

void CameraShaker::OnDestroy() { m_onComplete = nullptr; }

}  // namespace qw
