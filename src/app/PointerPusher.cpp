/*
 * Drives the pointer disc in two stages that share m_pressed. Update samples the button, shows or
 * hides the disc and, when a press begins, places the body straight at the pointer. FixedUpdate
 * then reads m_pressed to move the body along with the pointer or send it back to kParked.
 */
#include "app/PointerPusher.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace qw {

namespace {
// Far below everything, where a parked pusher touches nothing.
const Vector2 kParked{0.0f, -1000.0f};
}  // namespace

void PointerPusher::Awake() {
    m_body = gameObject().AddComponent<Rigidbody>();
    m_body->SetBodyType(Rigidbody::BodyType::Kinematic);
    gameObject().AddComponent<CircleCollider>()->SetRadius(s_radius);
    m_look = gameObject().GetComponent<Renderer>();
    m_body->SetPosition(kParked);
}

void PointerPusher::Update() {
    m_pressed = Input::GetMouseButton();
    // Awake looks for a renderer once, so one added to the object later is picked up here.
    if (m_look == nullptr) {
        m_look = gameObject().GetComponent<Renderer>();
    }
    if (m_look != nullptr) {
        m_look->SetVisible(m_pressed);
    }
    if (Input::GetMouseButtonDown()) {
        // Appear under the finger rather than sweeping in from the parking spot.
        if (const Camera* camera = Camera::Main()) {
            m_body->SetPosition(camera->ScreenToWorldPoint(Input::mousePosition()));
        }
    }
}

void PointerPusher::FixedUpdate() {
    const Camera* camera = Camera::Main();
    if (!m_pressed || camera == nullptr) {
        // The comparison limits the reset to the first step after a release; later steps leave the
        // parked body alone.
        if (m_body->position() != kParked) {
            m_body->SetPosition(kParked);
            m_body->SetVelocity({});
        }
        return;
    }
    m_body->MovePosition(camera->ScreenToWorldPoint(Input::mousePosition()));
}

}  // namespace qw
