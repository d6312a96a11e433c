/*
 * Keeps a button's colour and state name in step with its being active, pressed or released;
 * changes go through Show, which also traces them.
 */
#include "objects/PhysicsButton.h"

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/render/Renderer.h"

namespace qw {

void PhysicsButton::Show(Color color, const char* state) {
    if (auto* renderer = gameObject().GetComponent<Renderer>()) {
        renderer->SetColor(color);
    }
    m_animationState = state;
    Trace::Emit("button", {{"object", gameObject().name()}, {"state", state}});
}

void PhysicsButton::SetActive(bool active) {
    m_active = active;
    if (active) {
        Show(NormalColor, "Normal");
    } else {
        Show(DisableColor, "Disabled");
    }
}

void PhysicsButton::MouseDown() {
    // A disabled button ignores presses, so its look lasts until SetActive changes it.
    if (m_active) {
        Show(MouseOverColor, "Pressed");
    }
}

void PhysicsButton::MouseUp() {
    if (m_active) {
        Show(NormalColor, "Normal");
    }
}

}  // namespace qw
