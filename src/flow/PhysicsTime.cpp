/*
 * Drives the engine's time scale and physics step together, and switches the active scene's
 * automatic simulation.
 */
#include "flow/PhysicsTime.h"

#include "engine/Scene.h"
#include "engine/Time.h"

namespace qw {

float PhysicsTime::TimeScale() { return Time::timeScale(); }

bool PhysicsTime::IsPaused() {
    const Scene* scene = Scene::Active();
    return scene != nullptr && !scene->physicsAutoSimulation();
}

void PhysicsTime::SetScale(float scale) {
    Time::SetTimeScale(scale);
    // Read back: the engine clamps negative scales.
    Time::SetFixedDeltaTime(s_fixedTimestep * Time::timeScale());
}

void PhysicsTime::Enable(bool enable) {
    if (Scene* scene = Scene::Active()) {
        scene->SetPhysicsAutoSimulation(enable);
    }
    // Enabled, the step becomes 0.02 * 2 = 0.04; disabled, 0.02 * 0.01 = 0.0002, so scaled time
    // still creeps forward.
    SetScale(enable ? 2.0f : 0.01f);
}

}  // namespace qw
