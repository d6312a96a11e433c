#pragma once

#include "flow/FlowEffects.h"

namespace qw {

class EffectsManager;

// What the game flow asks of the effects, passed on to the effects manager.
class EffectsFlowAdapter : public FlowEffects {
public:
    explicit EffectsFlowAdapter(EffectsManager& effects) : m_effects(effects) {}

    void ClearAll() override;
    void Resume() override;
    void CameraZoomOutImmediate() override;
    void ResumeTime() override;
    // The flow passes the slow-down's length and the wait after it.
    void SlowTime(float duration, float delay, std::function<void()> onComplete) override;
    void ScreenFade(Color from, Color to, std::function<void()> onComplete) override;
    float CameraZoomInSize() const override;

private:
    EffectsManager& m_effects;
};

}  // namespace qw
