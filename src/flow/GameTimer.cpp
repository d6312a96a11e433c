/*
 * Counts play time as a banked sum, m_storedTime, plus the clock's distance from m_startTime while
 * the timer is unpaused.
 */
#include "flow/GameTimer.h"

#include "engine/Time.h"
#include "flow/PhysicsTime.h"

namespace qw {

float GameTimer::Clock() { return Time::time() / PhysicsTime::NormalTimeScale(); }

float GameTimer::StartTimer() {
    m_storedTime = 0.0f;
    m_startTime = Clock();
    m_paused = false;
    return m_startTime;
}

void GameTimer::PauseTimer() {
    if (!m_paused) {
        m_storedTime += Clock() - m_startTime;
    }
    m_paused = true;
}

// Pause first: only PauseTimer banks, so resuming an unpaused timer drops the stretch since
// m_startTime.
void GameTimer::ResumeTimer() {
    m_startTime = Clock();
    m_paused = false;
}

void GameTimer::EndTimer() {
    m_paused = true;
    m_storedTime = 0.0f;
}

float GameTimer::GetTime() const { return m_paused ? m_storedTime : m_storedTime + Clock() - m_startTime; }

}  // namespace qw
