#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ref.h"

namespace qw {

class GameObject;

// Timed routines: delayed actions and per-frame steps, owned by a scene
// object (they stop when it is destroyed) or by nobody.
class Routines {
public:
    using Id = uint64_t;

    enum class Clock { Scaled, Unscaled };

    // Runs action once, `delay` seconds from now on the given clock.
    Id After(float delay, std::function<void()> action, Clock clock = Clock::Scaled, GameObject* owner = nullptr);
    // Calls step every frame until it returns false.
    Id EveryFrame(std::function<bool()> step, GameObject* owner = nullptr);
    void Cancel(Id id);
    void CancelAll();
    bool IsRunning(Id id) const;

    // Called by the scene once a frame, after Update.
    void Tick();

private:
    struct Routine {
        Id id;
        float due;
        Clock clock;
        bool hasOwner;
        std::weak_ptr<GameObject> owner;
        std::function<void()> action;
        std::function<bool()> step;
    };
    Id Add(Routine routine, GameObject* owner);

    std::vector<Routine> m_routines;
    Id m_nextId = 1;
};

}  // namespace qw
