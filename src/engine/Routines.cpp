/*
 * Keeps delayed actions and per-frame steps in one list that Tick walks in the order they were
 * added. An entry with neither action nor step is dead: cancelling, losing the owner and finishing
 * merely empty it. Tick erases dead entries after its walk, so indexes hold still while callbacks
 * run.
 */
#include "engine/Routines.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace qw {

Routines::Id Routines::Add(Routine routine, GameObject* owner) {
    routine.id = m_nextId++;
    routine.hasOwner = owner != nullptr;
    if (owner != nullptr) {
        routine.owner = owner->shared_from_this();
    }
    m_routines.push_back(std::move(routine));
    return m_routines.back().id;
}

Routines::Id Routines::After(float delay, std::function<void()> action, Clock clock, GameObject* owner) {
    const float now = clock == Clock::Scaled ? Time::time() : Time::unscaledTime();
    // The due time is absolute on the chosen clock: a delay of 2 asked for at time 10 runs in the
    // first Tick where that clock reads 12.
    return Add(Routine{0, now + delay, clock, false, {}, std::move(action), {}}, owner);
}

Routines::Id Routines::EveryFrame(std::function<bool()> step, GameObject* owner) {
    return Add(Routine{0, 0.0f, Clock::Scaled, false, {}, {}, std::move(step)}, owner);
}

void Routines::Cancel(Id id) {
    for (auto& r : m_routines) {
        if (r.id == id) {
            r.action = nullptr;
            r.step = nullptr;
        }
    }
}

void Routines::CancelAll() {
    for (auto& r : m_routines) {
        r.action = nullptr;
        r.step = nullptr;
    }
}

bool Routines::IsRunning(Id id) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [id](const Routine& r) { return r.id == id && (r.action || r.step); });
}

void Routines::Tick() {
    // Routines added while ticking start next frame.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = m_routines[i];
        if (!r.action && !r.step) {
            continue;
        }
        if (r.hasOwner) {
            auto owner = r.owner.lock();
            // An owner destroyed this frame can still be locked until the frame ends, so its flag
            // is checked too.
            if (!owner || owner->isDestroyed()) {
                r.action = nullptr;
                r.step = nullptr;
                continue;
            }
        }
        if (r.step) {
            auto step = r.step;  // the step may add routines, moving m_routines
            if (!step()) {
                m_routines[i].step = nullptr;
            }
            continue;
        }
        const float now = r.clock == Clock::Scaled ? Time::time() : Time::unscaledTime();
        if (now + 1e-6f >= r.due) {
            // Emptied before the call, so the entry already counts as finished while the action
            // runs, and r is not touched after the action may have grown the list.
            auto action = std::move(r.action);
            r.action = nullptr;
            action();
        }
    }
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const Routine& r) { return !r.action && !r.step; }),
                     m_routines.end());
}

}  // namespace qw
