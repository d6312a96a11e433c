#pragma once

#include <optional>

#include "app/Options.h"
#include "engine/Scene.h"
#include "engine/input/InputScript.h"

namespace qw {

// One run of the game without the platform around it: the process-wide
// set-up the options ask for (data directory, date, seed, clocks, input),
// the main scene, and the per-frame step (scripted input through the main
// camera, the scene frame). The game and the solver both step through here,
// so a solution found headless replays the same in the game. Nothing here
// draws; the game state must not depend on drawing.
class GameSession {
public:
    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the scene for a screen of width x height pixels. Throws
    // DataError or std::runtime_error when the content is broken. The
    // clocks, input, random generator and scene are process-wide, so one
    // process holds one started session.
    void Start(const Options& options, int width, int height);
    // Clears the scene; safe to call twice.
    void Stop();

    // Replaces the scripted input; its events are fed at their frames from now on.
    void SetScript(InputScript script) { m_script = std::move(script); }
    // Runs frame Frame() with this frame time, then counts it.
    void Step(float frameTime);

    // The number of the next frame to run (0 before the first).
    long Frame() const { return m_frame; }
    Scene& scene() { return m_scene; }

private:
    Scene m_scene;
    std::optional<InputScript> m_script;
    int m_width = 0;
    int m_height = 0;
    long m_frame = 0;
    bool m_started = false;
};

}  // namespace qw
