/*
 * Grows or shrinks the character in physics steps. Activate fixes the start, target and duration;
 * FixedUpdate then moves the scale between them through SetScale and asks isObstructed before each
 * growing step. m_isEnlarged picks the direction of the next run and flips when a run ends,
 * whether finished, released or blocked, so growing and shrinking alternate. Progress is measured
 * in unscaled time.
 */
#include "player/CharacterPowerResize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"
#include "player/CharacterPowerSticky.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"
#include "engine/VectorAngle.h"

namespace qw {

void CharacterPowerResize::Awake() {
    m_objectsMask = PhysicsLayers::GetMask({"Object"});
    m_currentScale = Range().ScaleMin;
}

const CharacterTuning& CharacterPowerResize::Range() const {
    const PlayerController* controller = Controller();
    return controller != nullptr ? controller->Tuning() : CharacterTuning::Game();
}

void CharacterPowerResize::Activate() {
    // A call during a run is ignored, since it would restart the clock and take the half-changed
    // size as the new start.
    if (m_isResizing) {
        return;
    }
    CharacterPower::Activate();
    m_startTime = Time::unscaledTime();
    m_startScale = transform().localScale();
    const CharacterTuning& range = Range();
    const float target = m_isEnlarged ? range.ScaleMin : range.ScaleMax;
    m_endScale = {target, target};
    const float larger = std::max(m_startScale.x, m_endScale.x);
    const float smaller = std::max(std::min(m_startScale.x, m_endScale.x), 1e-6f);
    // The time follows the ratio of the two sizes. With a range of 1 to 3 the full run takes 0.65
    // * 3 / 3 = 0.65, and shrinking from 2 to 1 takes 0.65 * 2 / 3, about 0.43. The floor under
    // smaller keeps a zero scale from dividing by zero.
    m_scaleDuration = s_scaleDuration * (larger / smaller) / range.ScaleMax;
    m_isResizing = true;
    Trace::Emit("resize", {{"scale", m_currentScale}, {"target", target}, {"phase", "start"}});
}

void CharacterPowerResize::Deactivate(const Completion& onComplete) {
    if (m_isResizing) {
        // The direction flips even though the target was not reached: a growth released at size 2
        // is followed by a shrink that starts from 2.
        m_isEnlarged = !m_isEnlarged;
        Trace::Emit("resize", {{"scale", m_currentScale}, {"phase", "released"}});
    }
    m_isResizing = false;
    CharacterPower::Deactivate(onComplete);
}

void CharacterPowerResize::FixedUpdate() {
    if (!m_isResizing) {
        return;
    }
    // Tested before the step, so a blocked character keeps the size of the last step. m_activated
    // stays set here; a later Deactivate finds m_isResizing false and does not flip the direction
    // a second time.
    if (!m_isEnlarged && isObstructed()) {
        m_isResizing = false;
        m_isEnlarged = !m_isEnlarged;
        Trace::Emit("resize", {{"scale", m_currentScale}, {"phase", "obstructed"}});
        return;
    }
    const float t = (Time::unscaledTime() - m_startTime) / m_scaleDuration;
    // The last step comes with t past 1; the clamp makes it land on the target instead of
    // overshooting.
    SetScale(Lerp(m_startScale.x, m_endScale.x, Clamp01(t)));
    if (t > 1.0f) {
        m_isResizing = false;
        m_activated = false;
        m_isEnlarged = !m_isEnlarged;
        Trace::Emit("resize", {{"scale", m_currentScale}, {"phase", "done"}});
    }
}

void CharacterPowerResize::SetScale(float scale) {
    const Vector2 previous = transform().localScale();
    transform().SetLocalScale({scale, scale});
    m_currentScale = scale;
    const PlayerController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    const Vector3 local = transform().localPosition();
    if (controller->IsAttached()) {
        // Scales the offset from contact point to centre, starting from the values of the
        // attachment and not from the current position, so rounding does not build up over the
        // steps. Attached at scale 1 with an offset of (0, 1), scale 2 puts the centre at (0, 2)
        // from the contact.
        const Vector2 contact = controller->AttachedLocalContactPoint();
        const Vector2 anchored =
            contact + (controller->AttachedPosition() - contact) / controller->AttachedScale() * scale;
        transform().SetLocalPosition(Vector3(anchored, local.z));
        return;
    }
    const SlingshotProjectile* slingshot = controller->Slingshot();
    if (slingshot != nullptr && slingshot->IsOnGround()) {
        // Grows away from the ground: the length of the change of (s, s, 1), signed.
        const float change = scale - previous.x;
        // Growing from 1 to 1.2 gives 0.2 * 1.414, about 0.28, and half of that, 0.14, is added to
        // y. Shrinking gives a negative d and lowers the character.
        const float d = std::copysign(std::sqrt(2.0f) * std::fabs(change), change);
        transform().SetLocalPosition(Vector3(local.x, local.y + d * 0.5f, local.z));
    }
}

bool CharacterPowerResize::isObstructed() {
    PlayerController* controller = Controller();
    if (controller == nullptr || controller->Collider() == nullptr) {
        return false;
    }
    const bool attached = controller->IsAttached();
    const GameObject* attachedObject = controller->AttachedObject();
    bool fixed = false;
    if (attached) {
        const Rigidbody* body = controller->Sticky()->AttachedBody();
        const TouchIt* ti = controller->AttachedTouchIt();
        // A carrier counts as fixed when it has no body, its body is not dynamic, or a joint or
        // slider holds it.
        fixed = body == nullptr || body->bodyType() != Rigidbody::BodyType::Dynamic ||
                (ti != nullptr && (ti->Joint || ti->Slider));
    }
    const Vector2 position = transform().position2D();
    Vector2 anchor;
    if (attached && attachedObject != nullptr) {
        anchor = attachedObject->transform().TransformPoint(controller->AttachedLocalContactPoint());
    }
    PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    std::vector<Collider*> overlaps = world.OverlapCollider(*controller->Collider(), m_objectsMask, false);
    // What the character hangs on shares its body, so the query leaves it out.
    if (Collider* carrier = controller->AttachedCollider();
        carrier != nullptr && std::find(overlaps.begin(), overlaps.end(), carrier) == overlaps.end() &&
        world.Distance(*carrier, *controller->Collider()).isOverlapped) {
        // Goes in at the front so that the cut to s_maxOverlaps below cannot drop it.
        overlaps.insert(overlaps.begin(), carrier);
    }
    const size_t count = overlaps.size();
    overlaps.resize(std::min<size_t>(overlaps.size(), s_maxOverlaps));

    bool blocking = false;
    int kinematicCount = 0;
    int overlapped = 0;
    for (Collider* collider : overlaps) {
        GameObject& object = collider->gameObject();
        const bool isAttachedObject = &object == attachedObject;
        const TouchIt* ti = object.GetComponent<TouchIt>();
        const TouchItMaterial* material = ti != nullptr ? ti->Material.get() : nullptr;
        const Vector2 p = world.ClosestPoint(*collider, position);
        // For an attached character this is the angle, seen from its centre, between the nearest
        // point of the object and the contact it hangs on: near 0 is the same side, near 180 the
        // opposite one.
        const float angle = VectorAngle::Between(p - position, anchor - position);
        if (material != nullptr && material->IsDontTouchIt) {
            if (PlayerManager* players = PlayerManager::Instance()) {
                players->KillPlayer();
            }
            return true;
        }
        // attached was read before the loop, so a character that sticks here is still judged as a
        // free one in this call.
        if (!attached && controller->IsSticky() && material != nullptr && material->IsStickable) {
            controller->Sticky()->StickOnGround();
        }
        if (!isAttachedObject) {
            ++overlapped;
        }
        const Rigidbody* body = collider->attachedRigidbody();
        if (body == nullptr || body->bodyType() != Rigidbody::BodyType::Dynamic) {
            if (angle > s_kinematicAngle && !isAttachedObject) {
                ++kinematicCount;
            }
            blocking = blocking || (fixed && angle > s_blockingAngle);
        } else if (angle > s_blockingAngle && isAttachedObject) {
            blocking = true;
        }
    }
    const bool loose = overlapped > 2 || kinematicCount >= 2;
    // A free character is stopped by three objects, or by two non-dynamic ones beyond
    // s_kinematicAngle. On a fixed carrier one such object is enough: a wall at 30 degrees stops
    // the growth there, but not on a loose dynamic carrier, which can still be pushed away.
    const bool result = !attached ? loose : blocking || (kinematicCount >= 1 && fixed) || (!fixed && loose);
    Logger::Log("Result: " + std::string(result ? "True" : "False") + " BlockingObject: " + (blocking ? "True" : "False") +
                " overlappedKinematic: " + std::to_string(kinematicCount) + " overlapped: " + std::to_string(overlapped) +
                " count: " + std::to_string(count));
    return result;
}

}  // namespace qw
