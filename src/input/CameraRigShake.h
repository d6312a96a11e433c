#pragma once

#include <functional>

#include "engine/Math.h"
#include "input/CameraShakePreset.h"

namespace qw {

// The rig's shake: a trembling displacement that fades to nothing over the
// preset's duration, on unscaled time so slow motion does not stretch it.
class CameraRigShake {
public:
    // Starts a shake now, replacing any running one (whose callback is dropped).
    void Shake(const CameraShakePreset& preset, std::function<void()> onComplete = nullptr);
    void StopShaking();
    bool IsShaking() const { return m_shaking; }
    // The displacement at unscaled time `now`; ends the shake, and reports
    // it done, once its time is up.
    Vector2 Offset(float now);

private:
    CameraShakePreset m_preset;
    std::function<void()> m_onComplete;
    float m_startTime = 0.0f;
    bool m_shaking = false;
};

}  // namespace qw
