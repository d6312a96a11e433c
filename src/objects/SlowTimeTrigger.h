#pragma once

#include "engine/Component.h"

namespace qw {

// Slows time while something solid is inside its trigger area: slows on
// every enter, resumes on every leave; other trigger areas do not count.
class SlowTimeTrigger : public Component {
public:
    static constexpr float s_slowDuration = 0.25f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace qw
