#pragma once

#include "engine/Component.h"

namespace qw {

// A small broken-off piece: it waits a moment, then shrinks to nothing and
// is destroyed, so debris never piles up. Runs on scaled game time; the
// timings are the shatter tuning's.
class TouchItFragment : public Component {
public:
    void Start() override;
    void Update() override;

    float startTime() const { return m_startTime; }
    float duration() const { return m_duration; }

private:
    float m_startDelay = 0.0f;
    float m_startTime = 0.0f;
    float m_duration = 0.0f;
};

}  // namespace qw
