/*
 * Couples a game object's transform to a Box2D body and keeps the two poses in step. Awake creates
 * the body and OnDestroy destroys it; most accessors use m_body directly and so need to be called
 * between the two. Around a physics step, SyncTransform carries outside transform changes to the
 * body, ApplyMoves turns move requests into velocities, and SyncAfterStep writes the result back.
 * The change stamp and last synced pose, shared by these and the setters, tell an outside move
 * from one made here. Angles are degrees in the interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace qw {

namespace {

b2BodyType ToB2(Rigidbody::BodyType type) {
    switch (type) {
        case Rigidbody::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody::BodyType::Static:
            return b2_staticBody;
        case Rigidbody::BodyType::Dynamic:
            break;
    }
    // Dynamic leaves the switch to arrive here, so a value outside the enum also yields a dynamic
    // body.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
    m_world = &PhysicsWorld::Of(gameObject().scene());
    b2BodyDef def;
    def.type = ToB2(m_type);
    def.position = qw::ToB2(transform().position2D());
    def.angle = transform().rotation() * kDeg2Rad;
    def.angularDamping = 0.05f;
    // The body starts outside the simulation; UpdateEnabled below switches it on if the component
    // is active and simulated.
    def.enabled = false;
    // Lets code holding the b2Body get back to this component. The pointer stays good because
    // OnDestroy destroys the body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->box2d().CreateBody(&def);
    // Body and transform agree at this point, so the first SyncTransform has nothing to do unless
    // the object moves in between.
    m_syncedStamp = transform().changeStamp();
    m_syncedPosition = ToVector2(m_body->GetPosition());
    m_syncedAngle = m_body->GetAngle();
    m_world->Register(*this);
    UpdateEnabled();
    // Colliders here and below that have no nearer body become this body's shapes.
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        c->Reattach();
    }
    m_world->BodiesChanged();
}

void Rigidbody::OnEnable() { UpdateEnabled(); }

void Rigidbody::OnDisable() { UpdateEnabled(); }

void Rigidbody::OnDestroy() {
    // Has to come while the body still exists, before its shapes leave and it is destroyed.
    m_world->BodyRemoving(m_body);
    // Our shapes move to the next body up, or stand still on their own.
    const std::vector<Collider*> colliders = m_colliders;
    // Runs over a copy, so AddCollider or RemoveCollider calls made during the loop cannot
    // invalidate the iteration.
    for (Collider* c : colliders) {
        c->Reattach();
    }
    // Follows the reattaching because Box2D destroys the fixtures still on a body along with it.
    m_world->box2d().DestroyBody(m_body);
    m_body = nullptr;
    m_colliders.clear();
    m_world->Unregister(*this);
    m_world->BodiesChanged();
}

void Rigidbody::OnTransformParentChanged() { m_world->m_bodiesSorted = false; }

void Rigidbody::UpdateEnabled() {
    // There is no body before Awake or after OnDestroy, and an enable or disable call may come at
    // such a time; Awake applies the state itself.
    if (m_body != nullptr) {
        m_body->SetEnabled(m_simulated && isActiveAndEnabled());
        m_world->ShapesChanged(*m_body);
    }
}

void Rigidbody::AddCollider(Collider* collider) { m_colliders.push_back(collider); }

// Removes every entry equal to the pointer; an unknown collider leaves the list as it was.
void Rigidbody::RemoveCollider(Collider* collider) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), collider), m_colliders.end());
}

// Recomputes mass from the fixtures first, so an earlier explicit mass is not scaled twice. Box2D
// takes an explicit mass on dynamic bodies only, hence the early return.
void Rigidbody::UpdateMass() {
    m_body->ResetMassData();
    if (m_useAutoMass || m_type != BodyType::Dynamic) {
        return;
    }
    // Keep the shapes' mass distribution, scaled to the mass asked for.
    b2MassData data;
    m_body->GetMassData(&data);
    const float fromShapes = data.mass;
    // Box2D gives inertia about the body origin, so the centre's offset is taken out, the rest is
    // scaled, and the offset is added back for the new mass. With mass 2, centre (1,0) and inertia
    // 3, the part about the centre is 1; asking for mass 4 scales it to 2 and gives 2 + 4 = 6.
    const float aboutCentre = data.I - data.mass * b2Dot(data.center, data.center);
    // Without shapes there is no mass to divide by, so the scale becomes 0.
    const float scale = fromShapes > 0.0f ? m_mass / fromShapes : 0.0f;
    data.mass = m_mass;
    data.I = aboutCentre * scale + m_mass * b2Dot(data.center, data.center);
    m_body->SetMassData(&data);
}

void Rigidbody::SetUseFullKinematicContacts(bool full) {
    m_fullKinematicContacts = full;
    // Can be called before Awake: the flag is stored and there is no world to tell yet.
    if (m_world != nullptr) {
        m_world->StillShapesChanged();
    }
}

void Rigidbody::SetBodyType(BodyType type) {
    m_type = type;
    m_body->SetType(ToB2(type));
    m_world->StillShapesChanged();
    // Box2D's SetType recomputes the mass from the fixtures, which would lose an explicit mass;
    // this puts it back.
    UpdateMass();
}

float Rigidbody::mass() const { return m_body->GetMass(); }

void Rigidbody::SetMass(float mass) {
    m_useAutoMass = false;
    m_mass = mass;
    UpdateMass();
}

// Switching automatic mass off brings back the last value given to SetMass, or 1 if there was
// none.
void Rigidbody::SetUseAutoMass(bool automatic) {
    m_useAutoMass = automatic;
    UpdateMass();
}

float Rigidbody::inertia() const { return m_body->GetInertia(); }
Vector2 Rigidbody::centerOfMass() const { return ToVector2(m_body->GetLocalCenter()); }
Vector2 Rigidbody::worldCenterOfMass() const { return ToVector2(m_body->GetWorldCenter()); }
float Rigidbody::gravityScale() const { return m_body->GetGravityScale(); }
void Rigidbody::SetGravityScale(float scale) { m_body->SetGravityScale(scale); }
float Rigidbody::drag() const { return m_body->GetLinearDamping(); }
void Rigidbody::SetDrag(float drag) { m_body->SetLinearDamping(drag); }
float Rigidbody::angularDrag() const { return m_body->GetAngularDamping(); }
void Rigidbody::SetAngularDrag(float drag) { m_body->SetAngularDamping(drag); }
bool Rigidbody::fixedRotation() const { return m_body->IsFixedRotation(); }
void Rigidbody::SetFixedRotation(bool fixed) { m_body->SetFixedRotation(fixed); }
bool Rigidbody::bullet() const { return m_body->IsBullet(); }
void Rigidbody::SetBullet(bool bullet) { m_body->SetBullet(bullet); }

void Rigidbody::SetSimulated(bool simulated) {
    m_simulated = simulated;
    UpdateEnabled();
}

void Rigidbody::SetSharedMaterial(std::optional<PhysicsMaterial> material) {
    m_material = material;
    // The material is stored before the colliders rebuild, so they can read the new one; the copy
    // guards the loop against changes to m_colliders.
    const std::vector<Collider*> colliders = m_colliders;
    for (Collider* c : colliders) {
        c->Rebuild();
    }
}

Vector2 Rigidbody::velocity() const { return ToVector2(m_body->GetLinearVelocity()); }
void Rigidbody::SetVelocity(Vector2 velocity) { m_body->SetLinearVelocity(qw::ToB2(velocity)); }
float Rigidbody::angularVelocity() const { return m_body->GetAngularVelocity() * kRad2Deg; }
void Rigidbody::SetAngularVelocity(float degreesPerSecond) { m_body->SetAngularVelocity(degreesPerSecond * kDeg2Rad); }

Vector2 Rigidbody::GetPointVelocity(Vector2 worldPoint) const {
    return ToVector2(m_body->GetLinearVelocityFromWorldPoint(qw::ToB2(worldPoint)));
}

// An impulse changes the velocity at once, while a force acts over the coming step and has to be
// applied again for a lasting push. The true argument wakes a sleeping body, which would otherwise
// ignore the call.
void Rigidbody::AddForce(Vector2 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        m_body->ApplyLinearImpulseToCenter(qw::ToB2(force), true);
    } else {
        m_body->ApplyForceToCenter(qw::ToB2(force), true);
    }
}

void Rigidbody::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        m_body->ApplyLinearImpulse(qw::ToB2(force), qw::ToB2(worldPoint), true);
    } else {
        m_body->ApplyForce(qw::ToB2(force), qw::ToB2(worldPoint), true);
    }
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        m_body->ApplyAngularImpulse(torque, true);
    } else {
        m_body->ApplyTorque(torque, true);
    }
}

Vector2 Rigidbody::position() const { return ToVector2(m_body->GetPosition()); }
float Rigidbody::rotation() const { return m_body->GetAngle() * kRad2Deg; }

// Teleports without sweeping, so nothing in between is hit. The body is woken explicitly because
// SetTransform does not do it.
void Rigidbody::SetPosition(Vector2 position) {
    m_body->SetTransform(qw::ToB2(position), m_body->GetAngle());
    m_body->SetAwake(true);
    transform().SetPose(position, rotation());
    // Taken after SetPose, so the change just made here is not mistaken for an outside move by
    // SyncTransform.
    m_syncedStamp = transform().changeStamp();
    m_syncedPosition = position;
}

void Rigidbody::SetRotation(float degrees) {
    m_body->SetTransform(m_body->GetPosition(), degrees * kDeg2Rad);
    m_body->SetAwake(true);
    transform().SetPose(position(), degrees);
    m_syncedStamp = transform().changeStamp();
    // Read back from the body, so the exact comparison in SyncAfterStep uses the same float value
    // in radians.
    m_syncedAngle = m_body->GetAngle();
}

// Stores the target until ApplyMoves; a second call before then replaces the first.
void Rigidbody::MovePosition(Vector2 position) { m_movePosition = position; }
void Rigidbody::MoveRotation(float degrees) { m_moveRotation = degrees; }

bool Rigidbody::IsAwake() const { return m_body->IsAwake(); }
void Rigidbody::WakeUp() { m_body->SetAwake(true); }
void Rigidbody::Sleep() { m_body->SetAwake(false); }

// Uses the transform rather than the body, so a move not yet synced already counts. With the
// object at (2,0) turned by 90 degrees, world point (2,1) becomes (1,0).
Vector2 Rigidbody::WorldToBody(Vector2 world) const {
    const Transform& t = transform();
    return (world - t.position2D()).Rotated(-t.rotation());
}

void Rigidbody::SyncTransform() {
    const uint64_t stamp = transform().changeStamp();
    if (stamp != m_syncedStamp) {
        // Game code moved the object (or an ancestor): the body follows.
        m_body->SetTransform(qw::ToB2(transform().position2D()), transform().rotation() * kDeg2Rad);
        if (m_type != BodyType::Static) {
            // A sleeping body would otherwise stay frozen at its new place, even in mid-air.
            m_body->SetAwake(true);
        }
        m_syncedStamp = stamp;
        m_syncedPosition = ToVector2(m_body->GetPosition());
        m_syncedAngle = m_body->GetAngle();
    }
}

void Rigidbody::ApplyMoves(float dt) {
    if ((m_movePosition || m_moveRotation) && dt > 0.0f) {
        // Both velocities are saved even if one target is set, and SyncAfterStep restores both, so
        // the move leaves no lasting speed.
        m_velocityBeforeMove = std::make_pair(velocity(), m_body->GetAngularVelocity());
        // Velocity that covers the distance in one step: from x = 1 to x = 2 with dt = 0.02 it is
        // 50 units per second. Without a target the current velocity stays.
        const Vector2 v = m_movePosition ? (*m_movePosition - position()) / dt : velocity();
        // The difference is not wrapped to the shorter way round: going from 350 to 10 degrees
        // turns back by 340.
        const float w = m_moveRotation ? (*m_moveRotation * kDeg2Rad - m_body->GetAngle()) / dt
                                       : m_body->GetAngularVelocity();
        m_body->SetLinearVelocity(qw::ToB2(v));
        m_body->SetAngularVelocity(w);
        m_body->SetAwake(true);
    }
    // Requests last for one call, and are dropped even when dt is 0.
    m_movePosition.reset();
    m_moveRotation.reset();
}

void Rigidbody::SyncAfterStep() {
    // Comes before the enabled check, so a body disabled since ApplyMoves still gets its old
    // velocity back.
    if (m_velocityBeforeMove) {
        m_body->SetLinearVelocity(qw::ToB2(m_velocityBeforeMove->first));
        m_body->SetAngularVelocity(m_velocityBeforeMove->second);
        m_velocityBeforeMove.reset();
    }
    if (!m_body->IsEnabled()) {
        return;  // a body out of the simulation follows its transform instead
    }
    const Vector2 p = ToVector2(m_body->GetPosition());
    const float angle = m_body->GetAngle();
    // Exact comparison is intended: a resting body returns identical floats, and skipping the
    // write leaves its transform untouched. If the transform was changed since the last sync, the
    // body's pose is written over it.
    if (transform().changeStamp() == m_syncedStamp && p == m_syncedPosition && angle == m_syncedAngle) {
        return;
    }
    transform().SetPose(p, angle * kRad2Deg);
    m_syncedStamp = transform().changeStamp();
    m_syncedPosition = p;
    m_syncedAngle = angle;
}

}  // namespace qw
