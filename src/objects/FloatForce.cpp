/*
 * Pushes a body against gravity on every physics step, using the mass taken at the last Activate.
 */
#include "objects/FloatForce.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "flow/PhysicsTime.h"

namespace qw {

void FloatForce::Awake() { Activate(); }

void FloatForce::Activate() {
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    m_body = RefTo(body);
    m_mass = body != nullptr ? body->mass() : 0.0f;
}

void FloatForce::FixedUpdate() {
    Rigidbody* body = m_body.get();
    if (body == nullptr || PhysicsTime::IsPaused()) {
        return;
    }
    const Vector2 gravity = PhysicsWorld::Of(gameObject().scene()).gravity();
    // With mass 2, gravity scale 1 and gravity -10, the default 1.25 gives 25 upwards against a
    // weight of 20.
    body->AddForce(-gravity * body->gravityScale() * ForceMultiplier * m_mass);
}

}  // namespace qw
