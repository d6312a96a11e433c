/*
 * Waits a random delay, then shrinks its object linearly to nothing and destroys it. Start draws
 * the delay and duration once per piece, so pieces made together don't vanish in step.
 */
#include "objects/TouchItFragment.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "objects/ShatterTuning.h"

namespace qw {

void TouchItFragment::Start() {
    const ShatterTuning& tuning = ShatterTuning::Game();
    m_startDelay = Random::Range(tuning.FragmentDelay - tuning.FragmentDelayVariance,
                                 tuning.FragmentDelay + tuning.FragmentDelayVariance);
    m_startTime = Time::time() + m_startDelay;
    m_duration = Random::Range(tuning.FragmentDuration - tuning.FragmentDurationVariance,
                               tuning.FragmentDuration + tuning.FragmentDurationVariance);
}

void TouchItFragment::Update() {
    const float now = Time::time();
    if (now <= m_startTime) {
        return;
    }
    const float t = (now - m_startTime) / m_duration;
    // Leaving here also keeps the scale below from going negative.
    if (t > 1.0f) {
        gameObject().Destroy();
        return;
    }
    // With a duration of 2, half a second in gives t = 0.25 and a scale of 0.75.
    transform().SetLocalScale({1.0f - t, 1.0f - t});
}

}  // namespace qw
