#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

// Shakes the camera it sits on: a decaying wobble added to the camera's
// position after everything else placed it, and taken off again before the
// next placement, so whatever moves the camera never sees the wobble.
class CameraShaker : public Component {
public:
    struct Preset {
        float Duration = 0.45f;   // unscaled seconds
        float Amplitude = 0.5f;   // world units at the start
        float Frequency = 22.0f;  // wobbles per second
    };

    // Starts (or restarts) a shake; onComplete runs when it has died away.
    void Shake(const Preset& preset, std::function<void()> onComplete);
    // Ends the shake at once, without its completion.
    void Stop();
    bool IsShaking() const { return m_shaking; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TakeOffOffset();

    Preset m_preset;
    std::function<void()> m_onComplete;
    Vector2 m_applied;
    float m_start = 0.0f;
    bool m_shaking = false;
};

}  // namespace qw
