#include "input/CameraRigShake.h"

#include <cmath>
#include <utility>

#include "engine/Time.h"

namespace qw {

void CameraRigShake::Shake(const CameraShakePreset& preset, std::function<void()> onComplete) {
    m_preset = preset;
    m_onComplete = std::move(onComplete);
    m_startTime = Time::unscaledTime();
    m_shaking = true;
}

void CameraRigShake::StopShaking() {
    m_shaking = false;
    m_onComplete = nullptr;
}

Vector2 CameraRigShake::Offset(float now) {
    if (!m_shaking) {
        return {};
    }
    const float elapsed = now - m_startTime;
    const float t = m_preset.Duration > 0.0f ? elapsed / m_preset.Duration : 1.0f;
    if (t >= 1.0f) {
        m_shaking = false;
        // The callback may start the next shake.
        if (auto done = std::exchange(m_onComplete, nullptr)) {
            done();
        }
        return {};
    }
    // Sums of sines at unrelated rates tremble without repeating visibly and
    // leave the game's seeded random sequence alone. Each sum stays within 1.
    const float w = 2.0f * kPi * m_preset.Frequency * elapsed;
    const float nx = 0.6f * std::sin(w) + 0.4f * std::sin(2.3f * w + 1.7f);
    const float ny = 0.6f * std::sin(1.1f * w + 0.5f) + 0.4f * std::sin(2.9f * w + 2.9f);
    const float fade = (1.0f - t) * (1.0f - t);
    return {m_preset.Strength.x * nx * fade, m_preset.Strength.y * ny * fade};
}

}  // namespace qw
