/*
 * Builds and tears down the Box2D joint behind a joint component as its settings, bodies and
 * enabled state change. The setters store their value and rebuild, since Box2D fixes bodies and
 * anchors when a joint is created. Rebuild destroys the old joint, works out both frames from the
 * transforms and calls the subclass's Create, which ends in CreateJoint. Before Awake has set the
 * world, Rebuild stops early, so setters only store.
 */
#include "engine/physics/Joint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qw {

Joint::~Joint() = default;

void Joint::Awake() {
    m_world = &PhysicsWorld::Of(gameObject().scene());
    m_world->Register(*this);
}

void Joint::OnEnable() { Rebuild(); }

void Joint::OnDisable() { DestroyJoint(); }

void Joint::OnDestroy() {
    DestroyJoint();
    m_world->Unregister(*this);
}

Rigidbody* Joint::connectedBody() const {
    Component* c = m_connected.get();
    return c != nullptr && !c->isDestroyed() ? static_cast<Rigidbody*>(c) : nullptr;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    m_connected = body != nullptr ? RefTo<Component>(body) : Ref<Component>();
    // Tells a partner that was destroyed later from no partner at all, which would mean a joint to
    // the world.
    m_hasPartner = body != nullptr;
    Rebuild();
}

void Joint::SetAnchor(Vector2 anchor) {
    m_anchor = anchor;
    Rebuild();
}

void Joint::SetConnectedAnchor(Vector2 anchor) {
    m_connectedAnchor = anchor;
    m_autoConnectedAnchor = false;
    Rebuild();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    m_autoConnectedAnchor = automatic;
    Rebuild();
}

void Joint::Reanchor() {
    if (m_autoConnectedAnchor) {
        Rebuild();
    }
}

void Joint::SetEnableCollision(bool enable) {
    m_enableCollision = enable;
    Rebuild();
}

void Joint::DestroyJoint() {
    if (m_joint != nullptr) {
        // The bodies are read from the joint, so this has to come before it is destroyed.
        m_world->JointChanged(*m_joint->GetBodyA(), *m_joint->GetBodyB());
        m_world->box2d().DestroyJoint(m_joint);
        m_joint = nullptr;
    }
}

bool Joint::Uses(const b2Body* body) const {
    return m_joint != nullptr && (m_joint->GetBodyA() == body || m_joint->GetBodyB() == body);
}

void Joint::Rebuild() {
    DestroyJoint();
    // Cleared before the early returns, so a joint that can't be built yet isn't tried again until
    // the world marks it dirty.
    m_dirty = false;
    if (m_world == nullptr || !isActiveAndEnabled()) {
        return;
    }
    Rigidbody* own = gameObject().GetComponent<Rigidbody>();
    Rigidbody* partner = connectedBody();
    // A joint whose partner body went away stays broken.
    if (own == nullptr || own->body() == nullptr || (m_hasPartner && partner == nullptr)) {
        return;
    }
    b2Body* partnerBody = partner != nullptr ? partner->body() : m_world->groundBody();
    // Box2D doesn't allow a joint from a body to itself.
    if (partnerBody == own->body()) {
        return;
    }
    Build build{};
    build.own = own->body();
    build.partner = partnerBody;
    build.partnerIsWorld = partner == nullptr;
    build.worldAnchor = transform().TransformPoint(m_anchor);
    if (m_autoConnectedAnchor) {
        m_connectedAnchor =
            partner != nullptr ? partner->transform().InverseTransformPoint(build.worldAnchor) : build.worldAnchor;
    }
    const Vector2 worldConnected =
        partner != nullptr ? partner->transform().TransformPoint(m_connectedAnchor) : m_connectedAnchor;
    // Frames from the transforms: the bodies take these poses before the next step.
    build.localAnchor = own->WorldToBody(build.worldAnchor);
    build.localConnectedAnchor = partner != nullptr ? partner->WorldToBody(worldConnected) : worldConnected;
    build.partnerPosition = partner != nullptr ? partner->transform().position2D() : transform().position2D();
    build.partnerRotation = partner != nullptr ? partner->transform().rotation() : 0.0f;
    // Makes the present pose the zero angle: with this body at 90 degrees and the partner at 30,
    // the reference is 60 degrees, about 1.05 radians.
    build.referenceAngle = (own->transform().rotation() - build.partnerRotation) * kDeg2Rad;
    m_joint = Create(build);
}

b2Joint* Joint::CreateJoint(const Build& build, b2JointDef& def) {
    def.bodyA = build.partner;
    def.bodyB = build.own;
    def.collideConnected = m_enableCollision;
    m_world->JointChanged(*build.partner, *build.own);
    return m_world->box2d().CreateJoint(&def);
}

Joint::LimitState Joint::Classify(float value, float lower, float upper, float slop) {
    // Tested first because the two end zones overlap when the limits are this close: with a slop
    // of 2, limits of 10 and 13 are less than 4 apart, and a value of 11.5 would match both.
    if (upper - lower < 2.0f * slop) {
        return LimitState::EqualLimits;
    }
    if (value <= lower + slop) {
        return LimitState::LowerLimit;
    }
    if (value >= upper - slop) {
        return LimitState::UpperLimit;
    }
    return LimitState::Inactive;
}

}  // namespace qw
