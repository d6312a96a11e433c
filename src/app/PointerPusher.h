#pragma once

#include "engine/Component.h"

namespace qw {

class Rigidbody;
class Renderer;

// A kinematic disc that follows the pointer while it is pressed, so the
// player can shove bodies around; it parks out of the way when released.
class PointerPusher : public Component {
public:
    static constexpr float s_radius = 0.8f;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    Rigidbody* m_body = nullptr;
    Renderer* m_look = nullptr;
    bool m_pressed = false;
};

}  // namespace qw
