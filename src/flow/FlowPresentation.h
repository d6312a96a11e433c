#pragma once

#include <functional>

#include "engine/Math.h"

namespace qw {

// What the game flow needs of the presentation: the transient effects and
// slow motion, the camera's zoom and targets, and the level's sounds.
class FlowPresentation {
public:
    virtual ~FlowPresentation() = default;

    virtual void ClearAll() = 0;
    virtual void Resume() = 0;
    virtual void CameraZoomOutImmediate() = 0;
    virtual void ResumeTime() = 0;
    // Slow motion for `duration` seconds after `delay`; onComplete may be empty.
    virtual void SlowTime(float duration, float delay, std::function<void()> onComplete) = 0;
    virtual void ScreenFade(Color from, Color to, std::function<void()> onComplete) = 0;
    // The camera keeps every target it follows in view.
    virtual void SetZoomToFit(bool zoomToFit) = 0;
    // Drops every camera target of the level being left.
    virtual void ClearCameraTargets() = 0;
    // Stops what the level was playing.
    virtual void ResetAudio() = 0;
};

}  // namespace qw
