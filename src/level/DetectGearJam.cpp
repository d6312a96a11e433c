/*
 * Watches a gear's turning speed every frame and starts or stops the shared solve countdown. Each
 * gear publishes its own state in m_isJammed, which other gears read through their DependentGears.
 */
#include "level/DetectGearJam.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameStateManager.h"
#include "level/SolveRequest.h"

namespace qw {

void DetectGearJam::Awake() { m_body = RefTo(gameObject().GetComponent<Rigidbody>()); }

void DetectGearJam::Update() {
    const Rigidbody* body = m_body.get();
    if (body != nullptr && std::fabs(body->angularVelocity()) < s_tolerance) {
        const GameStateManager* flow = GameStateManager::Instance();
        // Set before the dependents are checked, so two gears that name each other can both count
        // as jammed.
        m_isJammed = flow != nullptr && flow->State() == GameState::Playing;
        // An empty reference counts as jammed, and so does an empty list, so a gear without
        // dependents decides alone.
        const bool dependentsJammed = std::all_of(DependentGears.begin(), DependentGears.end(),
                                                  [](const Ref<DetectGearJam>& d) { return !d || d->m_isJammed; });
        if (m_isJammed && dependentsJammed) {
            if (!SolveRequest::CountdownRunning()) {
                SolveRequest::StartCountdown();
            }
            return;
        }
    } else {
        m_isJammed = false;
    }
    if (SolveRequest::CountdownRunning()) {
        SolveRequest::StopCountdown();
    }
}

}  // namespace qw
