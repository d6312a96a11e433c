#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

// A button that lives in the physics world and is pressed by tapping it
// (PhysicsButtonEvents finds it). Its colour and its animation state show
// whether it is pressed, released or disabled.
class PhysicsButton : public Component {
public:
    std::vector<std::function<void()>> OnClick;
    Color NormalColor = Color::White();
    Color MouseOverColor = Color::White();
    Color DisableColor = Color::White();

    bool active() const { return m_active; }
    void SetActive(bool active);
    void MouseDown();
    void MouseUp();
    // The animation state last asked for: "Normal", "Pressed" or "Disabled".
    const std::string& animationState() const { return m_animationState; }

private:
    void Show(Color color, const char* state);

    bool m_active = true;
    std::string m_animationState = "Normal";
};

}  // namespace qw
