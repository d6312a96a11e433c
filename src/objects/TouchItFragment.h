#pragma once

#include "engine/Component.h"

namespace qw {

// A small broken-off piece: it waits a moment, then shrinks to nothing and
// is destroyed, so debris never piles up. Runs on scaled game time.
class TouchItFragment : public Component {
public:
    static constexpr float s_startDelay = 1.0f;
    static constexpr float s_startDelayVariance = 0.25f;
    static constexpr float s_duration = 1.5f;
    static constexpr float s_durationVariance = 0.25f;

    void Start() override;
    void Update() override;

    float startTime() const { return m_startTime; }
    float duration() const { return m_duration; }

private:
    float m_startDelay = s_startDelay;
    float m_startTime = 0.0f;
    float m_duration = s_duration;
};

}  // namespace qw
