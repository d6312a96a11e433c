#include "objects/TouchItFragment.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace qw {

void TouchItFragment::Start() {
    m_startDelay = Random::Range(s_startDelay - s_startDelayVariance, s_startDelay + s_startDelayVariance);
    m_startTime = Time::time() + m_startDelay;
    m_duration = Random::Range(s_duration - s_durationVariance, s_duration + s_durationVariance);
}

void TouchItFragment::Update() {
    const float now = Time::time();
    if (now <= m_startTime) {
        return;
    }
    const float t = (now - m_startTime) / m_duration;
    if (t > 1.0f) {
        gameObject().Destroy();
        return;
    }
    transform().SetLocalScale({1.0f - t, 1.0f - t});
}

}  // namespace qw
