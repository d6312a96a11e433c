/*
 * Attaches the character to a surface by making it a child of the carrier, and frees it again.
 * StickOnGround searches around the character and StickOnCollision takes the surface from a
 * collision; both move the character into place and then call Attach, which records that place in
 * the carrier's local space. Detach hands the record over to the m_previous fields and starts the
 * clock that testIfStick reads, so a collision does not at once stick the character back where it
 * was. Update watches for a carrier that has gone.
 */
#include "player/CharacterPowerSticky.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/PhysicsTime.h"
#include "objects/MovementPath.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"
#include "player/CharacterTuning.h"
#include "player/PlayerController.h"
#include "player/SlingshotProjectile.h"
#include "engine/VectorAngle.h"

namespace qw {

namespace {

nlohmann::json Pair(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }

}  // namespace

void CharacterPowerSticky::Awake() {
    m_objectsLayerMask = PhysicsLayers::GetMask({"Object"});
    m_touchIt = RefTo(gameObject().GetComponent<TouchIt>());
    // The parent at this moment is the one Detach returns the character to, so this has to run
    // before the first attachment.
    if (GameObject* parent = transform().parent()) {
        m_levelParent = parent->ref();
    }
}

void CharacterPowerSticky::BecomeSpikeyAndStick() {
    if (PlayerController* controller = Controller()) {
        controller->SetSpikey(false);
    }
    // Finding nothing is no failure: the power stays on, and StickOnCollision can attach the
    // character later.
    StickOnGround();
}

void CharacterPowerSticky::Activate() {
    CharacterPower::Activate();
    BecomeSpikeyAndStick();
}

void CharacterPowerSticky::Toggle() {
    if (m_activated) {
        Deactivate(nullptr);
        return;
    }
    CountActivation();
    BecomeSpikeyAndStick();
}

void CharacterPowerSticky::Deactivate(const Completion& onComplete) {
    // Freed first, then given its look back, and only then does the base class run onComplete, so
    // the callback finds the character detached.
    Detach(true);
    if (PlayerController* controller = Controller()) {
        controller->RestoreMaterial();
        controller->RestoreShape();
    }
    CharacterPower::Deactivate(onComplete);
}

void CharacterPowerSticky::Update() {
    if (!m_attached) {
        return;
    }
    // The carrier went away while the character was attached. The power itself stays on, so the
    // next suitable collision can stick again.
    if (!m_attachedObject) {
        Detach(true);
        if (PlayerController* controller = Controller()) {
            controller->RestoreMaterial();
        }
        return;
    }
    if (const Rigidbody* body = m_attachedBody.get(); body != nullptr && body->isKinematic() && body->velocity() != Vector2()) {
        Logger::LogError("Kinematic is moving!!");
    }
}

bool CharacterPowerSticky::StickOnGround() {
    PlayerController* controller = Controller();
    if (m_attached || controller == nullptr || controller->Collider() == nullptr) {
        return false;
    }
    PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    const Vector2 position = transform().position2D();
    for (Collider* collider : world.OverlapCircleAll(position, controller->ScaledRadius(), m_objectsLayerMask, false)) {
        TouchIt* ti = collider->gameObject().GetComponent<TouchIt>();
        // Only the material counts here. The limits on re-attaching in testIfStick apply to
        // collisions, not to this search.
        if (ti == nullptr || !ti->Material || !ti->Material->IsStickable) {
            continue;
        }
        const ColliderDistance gap = world.Distance(*collider, *controller->Collider());
        // Halfway between the nearest points of the two surfaces. With the centre at (0, 0), a
        // radius of 1 and m at (0, -0.8), the centre moves to (0, 0.2), exactly one radius from m.
        // This has to happen before Attach, which records the position.
        const Vector2 m = (gap.pointA + gap.pointB) / 2.0f;
        const Vector2 v = m - position;
        // The surface of the character touches m.
        transform().SetPosition(position + v - v.Normalized() * controller->ScaledRadius());
        Attach(*collider, *ti, m, gap.normal);
        Trace::Emit("attach", {{"id", ti->Id}, {"object", collider->gameObject().name()}, {"ground", true},
                               {"point", Pair(m)}, {"pos", Pair(transform().position2D())}});
        if (OnAttach) {
            OnAttach();
        }
        return true;
    }
    return false;
}

void CharacterPowerSticky::Attach(Collider& collider, TouchIt& ti, Vector2 point, Vector2 normal) {
    PlayerController* controller = Controller();
    m_attached = true;
    GameObject& carrier = collider.gameObject();
    // The own body leaves the simulation now and goes at the end of the
    // frame; the collider joins the carrier's body as soon as it is a child.
    if (Rigidbody* own = gameObject().GetComponent<Rigidbody>()) {
        own->SetSimulated(false);
        gameObject().DestroyComponent(own);
    }
    // Has to come before the local position is read, which is relative to the carrier only from
    // here on.
    transform().SetParent(&carrier, true);
    m_localAttachedPosition = transform().localPosition().XY();
    m_localContactPoint = carrier.transform().InverseTransformPoint(point);
    m_localContactNormal = carrier.transform().InverseTransformDirection(normal);
    m_attachedObject = carrier.ref();
    m_attachedBody = RefTo(collider.attachedRigidbody());
    m_attachedCollider = RefTo(&collider);
    m_previousAttachedTi = m_attachedTouchIt;
    m_attachedTouchIt = RefTo(&ti);
    // Belongs with the local position and contact point recorded above: resizing scales the offset
    // between those two by the new scale over this one.
    m_attachedScale = controller->Scale();
    m_attachTime = Time::unscaledTime();
    if (Rigidbody* body = m_attachedBody.get(); body != nullptr && body->IsSleeping()) {
        body->WakeUp();
    }
}

bool CharacterPowerSticky::StickOnCollision(const Collision* collision) {
    PlayerController* controller = Controller();
    if (collision == nullptr || !m_activated || controller == nullptr || collision->collider == nullptr) {
        return false;
    }
    Collider& touched = *collision->collider;
    TouchIt* ti = touched.gameObject().GetComponent<TouchIt>();
    for (const ContactPoint& contact : collision->contacts) {
        // The first contact that passes wins; testIfStick also turns down a missing TouchIt, so ti
        // can be used freely below.
        if (!testIfStick(ti, contact)) {
            continue;
        }
        PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
        // Close half the gap between the two surfaces at the contact.
        const Vector2 theirs = world.ClosestPoint(touched, contact.point);
        const Vector2 ours = world.ClosestPoint(*controller->Collider(), contact.point);
        // If the carrier's surface is at height 0 and the character's at 0.1, the character moves
        // down by 0.05.
        transform().SetPosition(transform().position2D() + (theirs - ours) / 2.0f);

        const Rigidbody* own = gameObject().GetComponent<Rigidbody>();
        // Read before Attach, which takes the body out of the simulation and gives it up for
        // destruction; afterwards own is only compared with null.
        const float ownMass = own != nullptr ? own->mass() : 0.0f;
        Attach(touched, *ti, contact.point, contact.normal);

        Rigidbody* carrierBody = m_attachedBody.get();
        // Dividing by the fixed step turns momentum into a force that delivers it within one step:
        // mass 2 at speed 3 with a step of 0.02 gives 300, and 300 * 0.02 = 6 = 2 * 3. Carriers
        // that are neither movable nor jointed get no push.
        if (own != nullptr && carrierBody != nullptr && (ti->IsMovable() || ti->Joint)) {
            // The character's momentum goes into what it stuck to.
            Vector2 force = (m_touchIt ? m_touchIt->PreviousVelocity : Vector2()) * (ownMass / Time::fixedDeltaTime());
            // A jointed carrier gets a push in proportion to the current time scale: at half the
            // normal scale, half the force.
            if (ti->Joint) {
                force *= PhysicsTime::TimeScale() / PhysicsTime::NormalTimeScale();
            }
            carrierBody->WakeUp();
            carrierBody->AddForceAtPosition(force, contact.point);
        }
        Trace::Emit("attach", {{"id", ti->Id}, {"object", touched.gameObject().name()}, {"ground", false},
                               {"point", Pair(contact.point)}, {"pos", Pair(transform().position2D())}});
        if (OnAttach) {
            OnAttach();
        }
        return true;
    }
    return false;
}

bool CharacterPowerSticky::testIfStick(TouchIt* ti, const ContactPoint& contact) {
    if (ti == nullptr || m_attached || ti->IsBeingDestroyed || ti->gameObject().isDestroyed() || !ti->Material) {
        return false;
    }
    const PlayerController* controller = Controller();
    if (controller != nullptr && controller->IsLaunching()) {
        const SlingshotProjectile* slingshot = controller->Slingshot();
        // Below 90 degrees the launch has a part along the normal. Launched straight up, a normal
        // pointing up gives 0 and is refused, while one pointing down gives 180 and goes on to the
        // tests below.
        if (slingshot != nullptr && VectorAngle::Between(slingshot->LaunchVelocity(), contact.normal) < 90.0f) {
            return false;  // the surface it is leaving
        }
    }
    TouchIt* previous = m_previousAttachedTi.get();
    // With no former carrier to measure against, the material alone decides.
    if (!m_hasPreviousAttachment || previous == nullptr) {
        return ti->Material->IsStickable;
    }
    const CharacterTuning::StickyValues& values =
        controller != nullptr ? controller->Tuning().Sticky : CharacterTuning::Game().Sticky;
    const float elapsed = Time::unscaledTime() - m_detachTime;
    const bool soon = elapsed < values.ReattachSkipTime;
    // Applies between different chain pieces too, so a character that lets go of a chain is not
    // caught by the neighbouring piece at once.
    if (soon && previous->Material && previous->Material->IsChain && ti->Material->IsChain) {
        return false;
    }
    // Keeps the character from sticking again at once to the button or switch it has just left;
    // another one is not affected.
    if (soon && ti == previous && (ti->Material->IsButton || ti->Material->IsSwitch)) {
        return false;
    }
    const bool global = ti != previous;
    float distance = 0.0f;
    float angle = 0.0f;
    // On another object the old contact is carried into world space with the former carrier's
    // present transform. On the same object both contacts are compared in its local space, so its
    // own movement or rotation does not count as distance.
    if (global) {
        const Transform& was = previous->transform();
        distance = Vector2::Distance(contact.point, was.TransformPoint(m_previousLocalContactPoint));
        angle = VectorAngle::Between(contact.normal, was.TransformDirection(m_previousLocalContactNormal));
    } else {
        const Transform& t = ti->transform();
        distance = Vector2::Distance(t.InverseTransformPoint(contact.point), m_previousLocalContactPoint);
        angle = VectorAngle::Between(t.InverseTransformDirection(contact.normal), m_previousLocalContactNormal);
    }
    // Exactly opposite normals count as no turn at all, so they cannot pass by angle; 179 degrees
    // still counts as turned.
    if (angle >= 180.0f - 1e-4f) {
        angle = 0.0f;
    }
    const bool far = distance > values.ReattachMinDistance;
    const bool late = elapsed > values.ReattachSkipTime;
    const bool turned = angle > values.ReattachMinAngle;
    // Distance or time is enough alone, a turn needs some distance as well. With limits of 1 for
    // distance, 30 degrees and 0.2 for distance with a turn, an early contact at 0.5 and 90
    // degrees sticks, and one at 0.1 and 90 degrees does not.
    const bool result = far || late || (turned && distance > values.ReattachAngleMinDistance);
    char line[160];
    std::snprintf(line, sizeof line, "%s -> %s: %.2f, %s: %.2f, %s: %.1f %s", result ? "Stick" : "BAD",
                  far ? "DISTANCE" : "distance", distance, late ? "TIME" : "time", elapsed, turned ? "ANGLE" : "angle",
                  angle, global ? "Global" : "Local");
    Logger::Log(line);
    return result;
}

Rigidbody* CharacterPowerSticky::Detach(bool withParentVelocity) {
    if (!m_attached) {
        return nullptr;
    }
    const Vector2 position = transform().position2D();
    Vector2 velocity;
    // The velocity is taken while the carrier is still known, as the references are cleared below.
    // A carrier on a path gives the path's velocity and is told that the character leaves;
    // otherwise the speed of the body at the character's centre is used, which includes its
    // rotation.
    if (MovementPath* path = AttachedPath()) {
        velocity = path->Velocity();
        path->Unstick();
    } else if (const Rigidbody* carrier = m_attachedBody.get()) {
        velocity = carrier->GetPointVelocity(position);
    }
    transform().SetParent(m_levelParent.get(), true);
    transform().SetLocalPosition(Vector3(transform().localPosition().XY(), 0.0f));

    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (body == nullptr) {
        body = gameObject().AddComponent<Rigidbody>();
    }
    body->SetSimulated(true);
    body->SetUseAutoMass(true);
    body->SetBodyType(Rigidbody::BodyType::Dynamic);
    // The gravity comes from the character's own material, not from the carrier's, and is 1 when
    // there is none.
    body->SetGravityScale(m_touchIt && m_touchIt->Material ? m_touchIt->Material->GravityScale : 1.0f);
    if (withParentVelocity) {
        body->SetVelocity(velocity);
    }

    // Copied before the references are reset, because testIfStick compares the next contact with
    // these values. m_detachTime starts the period in which re-attaching is limited.
    m_previousLocalContactPoint = m_localContactPoint;
    m_previousLocalContactNormal = m_localContactNormal;
    m_previousLocalAttachedPosition = m_localAttachedPosition;
    m_previousAttachedTi = m_attachedTouchIt;
    m_hasPreviousAttachment = true;
    m_attached = false;
    m_detachTime = Time::unscaledTime();
    const std::string id = m_attachedTouchIt ? m_attachedTouchIt->Id : std::string();
    m_attachedObject.reset();
    m_attachedBody.reset();
    m_attachedCollider.reset();
    m_attachedTouchIt.reset();

    body->SetBullet(true);
    // The character's TouchIt has to be pointed at the body it has now, since attaching gave up
    // the earlier one.
    if (TouchIt* own = m_touchIt.get()) {
        own->Body = RefTo(body);
        own->Collider = RefTo(gameObject().GetComponent<PolygonCollider>());
    }
    Trace::Emit("detach", {{"id", id}, {"withVelocity", withParentVelocity}, {"velocity", Pair(body->velocity())}});
    return body;
}

MovementPath* CharacterPowerSticky::AttachedPath() const {
    const GameObject* carrier = m_attachedObject.get();
    // Detach relies on this while m_attached and the carrier reference are still set; once they
    // are cleared the answer is null.
    return m_attached && carrier != nullptr ? carrier->GetComponent<MovementPath>() : nullptr;
}

void CharacterPowerSticky::DetachBeforeBlast() {
    // Any other carrier keeps the character, and so does one whose TouchIt or material is gone.
    if (m_attached && m_attachedTouchIt && m_attachedTouchIt->Material && m_attachedTouchIt->Material->IsChippable) {
        Detach(true);
    }
}

}  // namespace qw
