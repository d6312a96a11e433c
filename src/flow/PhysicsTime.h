#pragma once

namespace qw {

// The global time scale and the physics step. The game runs at twice real
// time, and the step follows the scale so that it always lasts 0.02 s of
// real time.
class PhysicsTime {
public:
    static constexpr float s_timeScale = 2.0f;
    static constexpr float s_fixedTimestep = 0.02f;

    static float NormalTimeScale() { return s_timeScale; }
    static float NormalFixedDeltaTime() { return s_timeScale * s_fixedTimestep; }
    static float TimeScale();
    // True when automatic physics stepping is off.
    static bool IsPaused();
    static void SetScale(float scale);
    static void Enable(bool enable);
};

}  // namespace qw
