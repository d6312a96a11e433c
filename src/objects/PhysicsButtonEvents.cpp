/*
 * Turns pointer input into clicks on buttons in the physics world. On a press, Update calls Press,
 * which finds a button through ButtonAt and remembers it; on release, Release runs the click
 * actions of what was remembered. The pointer's place on release plays no part, so sliding off a
 * button still clicks it.
 */
#include "objects/PhysicsButtonEvents.h"

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "objects/PhysicsButton.h"

namespace qw {

PhysicsButton* PhysicsButtonEvents::ButtonAt(const PhysicsWorld& world, Vector2 point) {
    const Collider* farthest = nullptr;
    // Starts below zero so that a collider exactly at the point is still taken; of equal distances
    // the first one stays.
    float farthestDistance = -1.0f;
    for (const Collider* c : world.OverlapCircleAll(point, s_pressRadius, PhysicsLayers::kAllLayers)) {
        const float d = Vector2::Distance(c->transform().position2D(), point);
        if (d > farthestDistance) {
            farthestDistance = d;
            farthest = c;
        }
    }
    return farthest != nullptr ? farthest->gameObject().GetComponent<PhysicsButton>() : nullptr;
}

void PhysicsButtonEvents::Press(Vector2 worldPoint) {
    if (PhysicsButton* button = ButtonAt(PhysicsWorld::Of(gameObject().scene()), worldPoint)) {
        m_buttonsDown.push_back(RefTo(button));
        button->MouseDown();
    }
}

void PhysicsButtonEvents::Release() {
    // A click may change the list (a button that removes buttons): work on a copy.
    const std::vector<Ref<PhysicsButton>> pressed = std::move(m_buttonsDown);
    // Has to be empty before the actions run, so that a press made by one of them starts a new
    // list.
    m_buttonsDown.clear();
    for (const Ref<PhysicsButton>& ref : pressed) {
        // A button destroyed by an earlier action is skipped.
        if (PhysicsButton* button = ref.get()) {
            button->MouseUp();
            Trace::Emit("click", {{"object", button->gameObject().name()}});
            for (const auto& action : button->OnClick) {
                action();
            }
        }
    }
}

void PhysicsButtonEvents::Update() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // A press on the interface is not a tap in the world.
    if (Input::GetMouseButtonDown(0) && !Input::IsPointerOverWidget(Input::mousePosition())) {
        Press(camera->ScreenToWorldPoint(Input::mousePosition()));
    } else if (Input::GetMouseButtonUp(0) && !m_buttonsDown.empty()) {
        Release();
    }
}

}  // namespace qw
