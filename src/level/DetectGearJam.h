#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace qw {

class Rigidbody;

// On a gear's body: while the gear stands still in play, and every
// dependent gear does too, it runs the solve countdown; a gear that turns
// stops whatever countdown runs.
class DetectGearJam : public Component {
public:
    // Degrees per second under which a gear counts as standing still.
    static constexpr float s_tolerance = 0.05f;

    std::vector<Ref<DetectGearJam>> DependentGears;

    bool isJammed() const { return m_isJammed; }

    void Awake() override;
    void Update() override;

private:
    bool m_isJammed = false;
    Ref<Rigidbody> m_body;
};

}  // namespace qw
