#pragma once

#include <functional>

#include "engine/Math.h"

namespace qw {

// What the game flow needs of the transient effects and the camera zoom.
class FlowEffects {
public:
    virtual ~FlowEffects() = default;

    virtual void ClearAll() = 0;
    virtual void Resume() = 0;
    virtual void CameraZoomOutImmediate() = 0;
    virtual void ResumeTime() = 0;
    // Slow motion for `duration` seconds after `delay`; onComplete may be empty.
    virtual void SlowTime(float duration, float delay, std::function<void()> onComplete) = 0;
    virtual void ScreenFade(Color from, Color to, std::function<void()> onComplete) = 0;
    // The camera size the menu's level select uses.
    virtual float MenuCameraSize() const = 0;
};

}  // namespace qw
