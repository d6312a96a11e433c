#pragma once

namespace qw {

// The play timer. Its clock is scaled game time divided by the normal time
// scale, so it counts real seconds at normal speed and slowed seconds during
// slow motion.
class GameTimer {
public:
    // Starts from zero; returns the clock reading it started at.
    float StartTimer();
    // Banks the running stretch; pausing twice adds nothing.
    void PauseTimer();
    // Starts a new running stretch now, whatever the previous state.
    void ResumeTimer();
    // Stops and forgets everything counted.
    void EndTimer();
    float GetTime() const;
    bool IsPaused() const { return m_paused; }

private:
    static float Clock();

    float m_startTime = 0.0f;
    float m_storedTime = 0.0f;
    bool m_paused = true;
};

}  // namespace qw
