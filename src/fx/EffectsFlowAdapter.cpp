/*
 * Forwards the game flow's effect requests to one effects manager, held by reference, so the
 * manager has to outlive the adapter. Callbacks are moved along rather than copied, and the zoom
 * size is read afresh on each call.
 */
#include "fx/EffectsFlowAdapter.h"

#include "fx/EffectsManager.h"

namespace qw {

void EffectsFlowAdapter::ClearAll() { m_effects.ClearAll(); }

void EffectsFlowAdapter::Resume() { m_effects.Resume(); }

void EffectsFlowAdapter::CameraZoomOutImmediate() { m_effects.CameraZoomOutImmediate(); }

void EffectsFlowAdapter::ResumeTime() { m_effects.ResumeTime(); }

void EffectsFlowAdapter::SlowTime(float duration, float delay, std::function<void()> onComplete) {
    m_effects.SlowTime(duration, delay, std::move(onComplete));
}

void EffectsFlowAdapter::ScreenFade(Color from, Color to, std::function<void()> onComplete) {
    m_effects.ScreenFade(from, to, std::move(onComplete));
}

float EffectsFlowAdapter::CameraZoomInSize() const { return m_effects.CameraZoomInSize; }

}  // namespace qw
