/*
 * Keeps a running count of accepted colliders in a trigger area and turns it into a solve
 * countdown. Enter and exit events pass through Counts to Change, which updates the count and
 * m_isSolved. Update reads that flag, here and in the dependent zones, through Holds, and starts
 * or stops the countdown through SolveRequest.
 */
#include "level/TimedZoneTrigger.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/LevelDrawnShapes.h"
#include "level/SolveRequest.h"

namespace qw {

void TimedZoneTrigger::SetGreaterThanOrEqual() {
    GreaterThanOrEqual = true;
    LessThanOrEqual = false;
    EqualTo = false;
}

void TimedZoneTrigger::SetEqualTo() {
    GreaterThanOrEqual = false;
    LessThanOrEqual = false;
    EqualTo = true;
}

bool TimedZoneTrigger::Counts(Collider& other) const {
    if (other.isTrigger()) {
        return false;
    }
    // A fixed body counts as none: only what can move in and out is counted.
    const Rigidbody* body = other.attachedRigidbody();
    if (IgnoreKinematic && (body == nullptr || body->bodyType() != Rigidbody::BodyType::Dynamic)) {
        return false;
    }
    // A shape the player draws is never counted.
    if (const LevelDrawnShapes* drawing = LevelDrawnShapes::Connected();
        drawing != nullptr && drawing->IsDrawnShape(other.bodyObject())) {
        return false;
    }
    return Filter.Accepts(other.gameObject());
}

void TimedZoneTrigger::Change(int by) {
    m_countInside += by;
    // The three flags are alternatives joined by or. With GoalCount 2 and only EqualTo set, counts
    // of 1, 2 and 3 give false, true and false; with no flag set the zone is not solved at any
    // count.
    m_isSolved = (GreaterThanOrEqual && m_countInside >= GoalCount) ||
                 (LessThanOrEqual && m_countInside <= GoalCount) || (EqualTo && m_countInside == GoalCount);
    Trace::Emit("zone", {{"object", gameObject().name()}, {"inside", m_countInside}, {"solved", m_isSolved}});
}

void TimedZoneTrigger::OnTriggerEnter(Collider& other) {
    if (Counts(other)) {
        Change(1);
    }
}

void TimedZoneTrigger::OnTriggerExit(Collider& other) {
    if (Counts(other)) {
        Change(-1);
    }
}

bool TimedZoneTrigger::Holds() const {
    // Reads the dependents' own flag, not their Holds, so zones that depend on each other do not
    // recurse. An empty reference counts as met.
    return m_isSolved && std::all_of(DependentTriggers.begin(), DependentTriggers.end(),
                                     [](const Ref<TimedZoneTrigger>& d) { return !d || d->m_isSolved; });
}

void TimedZoneTrigger::Update() {
    const bool running = SolveRequest::CountdownRunning();
    if (Holds() && SolveRequest::InPlay() && !running) {
        m_countdownStarted = true;
        SolveRequest::StartCountdown();
    } else if (running && m_countdownStarted && !Holds()) {
        // Only the countdown this zone started is this zone's to stop.
        m_countdownStarted = false;
        SolveRequest::StopCountdown();
    }
}

}  // namespace qw
