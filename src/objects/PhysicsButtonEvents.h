#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "engine/Math.h"

namespace qw {

class PhysicsButton;
class PhysicsWorld;

// Presses the physics button under a tap and clicks it on release.
class PhysicsButtonEvents : public SingletonComponent<PhysicsButtonEvents> {
public:
    static constexpr float s_pressRadius = 0.5f;

    void Update() override;

    // Among the colliders within the press radius of the point, the button
    // of the one whose position is farthest from it (none when that one is
    // not a button).
    static PhysicsButton* ButtonAt(const PhysicsWorld& world, Vector2 point);
    void Press(Vector2 worldPoint);
    void Release();
    int buttonsDown() const { return static_cast<int>(m_buttonsDown.size()); }

private:
    std::vector<Ref<PhysicsButton>> m_buttonsDown;
};

}  // namespace qw
