/*
 * Drives a kinematic body along a list of offsets, one movement step per physics tick. Start sets
 * up the first leg between two points; MovementStep then waits out a pause, picks the next leg
 * through NextPoint on arrival, or moves along the current one. Offsets count from
 * m_startPosition, which is taken again on enabling. Touching a body that is not dynamic switches
 * the path off and puts the object back one step; FixedUpdate then looks for overlaps and calls
 * Unstick once it is clear.
 */
#include "objects/MovementPath.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "flow/DataManager.h"
#include "flow/PhysicsTime.h"

namespace qw {

namespace {

float Distance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vector3 Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Vector3 Blend(Vector3 a, Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// Does not overshoot: a step of 0.5 with 2 left to go blends by 0.25, and a step as long as the
// rest or longer gives the target itself.
Vector3 StepTowards(Vector3 from, Vector3 to, float maxStep) {
    const float d = Distance(from, to);
    return d <= maxStep || d == 0.0f ? to : Blend(from, to, maxStep / d);
}

// Kinematic bodies count as fixed too, so another object on a path can block this one.
bool IsFixed(const Rigidbody* body) { return body == nullptr || body->bodyType() != Rigidbody::BodyType::Dynamic; }

// The curve from the game data shapes the progress along a leg; without that data it runs
// linearly, held to 0..1.
float Ease(float f) {
    const DataManager* data = DataManager::Instance();
    return data != nullptr ? data->GameplayData().MovementPathLerp.Evaluate(f) : Clamp01(f);
}

}  // namespace

Vector3 MovementPath::Position() const { return transform().position(); }

Vector3 MovementPath::PathPoint(int index) const { return Vector3(Record.Points.at(static_cast<size_t>(index)), 0.0f); }

void MovementPath::OnEnable() { RememberStart(); }

void MovementPath::RememberStart() {
    m_startPosition = Position();
    m_startRotation = transform().rotation();
    // A blocker met before the first step puts the object back here, not at the origin.
    m_prevPosition = m_startPosition;
}

void MovementPath::Start() {
    s_objectFilter = PhysicsLayers::GetMask({"Object", "Characters"});
    m_contactResults.reserve(s_maxContacts);
    if (Record.Points.size() < 2) {
        Logger::LogError("MovementPath on " + gameObject().name() + " needs at least two points; it stays where it is.");
        return;
    }
    m_body = RefTo(gameObject().GetComponent<Rigidbody>());
    if (Rigidbody* body = m_body.get()) {
        body->SetBodyType(Rigidbody::BodyType::Kinematic);
        // OnCollisionEnter reacts to fixed bodies alone, so contacts between those and this
        // kinematic body have to be reported.
        body->SetUseFullKinematicContacts(true);
    }
    if (Record.StartingDirection == MovementDirection::Backward) {
        m_movementDirection = -1;
        m_pathCurrentTarget = PathPoint(0);
        m_pathPreviousTarget = PathPoint(1);
    } else {
        m_movementDirection = 1;
        m_pathCurrentTarget = PathPoint(1);
        m_pathPreviousTarget = PathPoint(0);
    }
    m_movingTo = 0;
    RememberStart();
    const float leg = Distance(m_pathPreviousTarget, m_pathCurrentTarget);
    m_lerpTotalTime = leg / Record.Speed;
    m_pauseDuration = 0.0f;
    const float fromStart = Distance(Vector3(), m_pathPreviousTarget);
    // The object stands at offset zero, which can lie partway along the first leg. With the
    // previous point 2 away on a leg of 6 at speed 2, the leg takes 3 seconds and 3 * 2 / 6 = 1 of
    // them counts as gone.
    m_lerpTime = fromStart == 0.0f ? 0.0f : m_lerpTotalTime * fromStart / leg;
}

void MovementPath::FixedUpdate() {
    if (PhysicsTime::IsPaused()) {
        return;
    }
    if (m_blocked) {
        // Put back this step: the physics has to see it clear of the
        // blocker once, or the next touch would not be reported as new.
        if (m_justPutBack || OverlapsFixedBody()) {
            m_justPutBack = false;
            // OnCollisionEnter has switched the path off, so unless Enable was called since, this
            // takes the early exit and reports standing still.
            MovementStep();
            return;
        }
        Unstick();
    }
    MovementStep();
}

bool MovementPath::OverlapsFixedBody() {
    m_contactResults.clear();
    Rigidbody* body = m_body.get();
    if (body == nullptr) {
        return false;
    }
    const PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    for (const Collider* own : body->attachedColliders()) {
        for (Collider* other : world.OverlapCollider(*own, s_objectFilter, false)) {
            // The cap is for all own colliders together and matches the space reserved in Start.
            if (m_contactResults.size() == s_maxContacts) {
                break;
            }
            m_contactResults.push_back(other);
        }
    }
    for (const Collider* other : m_contactResults) {
        if (IsFixed(other->attachedRigidbody())) {
            return true;
        }
    }
    return false;
}

void MovementPath::MovementStep() {
    Rigidbody* body = m_body.get();
    if (!Record.IsEnabled || body == nullptr) {
        m_isMoving = false;
        m_velocity = Vector3();
        return;
    }
    const float dt = Time::fixedDeltaTime();
    const Vector3 position = Position();
    // Taken before the move, so that OnCollisionEnter can undo exactly this step.
    m_prevPosition = position;
    if (m_pauseDuration > 0.0f) {
        m_pauseDuration -= dt;
        body->MovePosition(position.XY());
        m_isMoving = false;
        m_velocity = Vector3();
    } else if (Distance(position, Add(m_startPosition, m_pathCurrentTarget)) < s_arriveDistance) {
        // Arriving uses up the step: the object stands still while the next leg is set up.
        m_isMoving = false;
        m_velocity = Vector3();
        const Vector3 next = NextPoint();
        // On a forward path m_movingTo is still 0 at the first arrival at point 1, so NextPoint
        // gives point 1 again and the leg changes one step later. At the end of a ONEWAY path the
        // target stays the same, so the object rests there without new pauses.
        if (!(next == m_pathCurrentTarget)) {
            m_pathPreviousTarget = m_pathCurrentTarget;
            m_pathCurrentTarget = next;
            m_lerpTime = 0.0f;
            m_lerpTotalTime = Distance(m_pathPreviousTarget, m_pathCurrentTarget) / Record.Speed;
            // The pause is given in real seconds but counted down in scaled ones: 0.5 at a normal
            // time scale of 2 becomes 1.
            m_pauseDuration = Record.PauseDuration * PhysicsTime::NormalTimeScale();
        }
    } else {
        m_isMoving = true;
        const Vector3 target = Add(m_startPosition, m_pathCurrentTarget);
        Vector3 next;
        if (Record.MovementType == MovementTypes::MoveTowards) {
            // This mode steps from where the object is now; the other one places it between the
            // two ends of the leg by elapsed time alone.
            next = StepTowards(position, target, dt * Record.Speed);
        } else {
            const float f = m_lerpTotalTime == 0.0f ? 1.0f : m_lerpTime / m_lerpTotalTime;
            next = Blend(Add(m_startPosition, m_pathPreviousTarget), target, Ease(f));
            m_lerpTime += dt;
        }
        next.z = position.z;  // depth is the object's own
        body->MovePosition(next.XY());
        m_velocity = {(next.x - position.x) / dt, (next.y - position.y) / dt, 0.0f};
    }
    if (body->bodyType() != Rigidbody::BodyType::Static) {
        body->SetVelocity(Vector2());
    }
    // Reading the angle back from the body can differ in the last bits.
    if (!Approximately(transform().rotation(), m_startRotation, s_rotationTolerance)) {
        body->SetRotation(m_startRotation);
    }
}

// With three points, LINEAR turns at either end before stepping and so visits 0, 1, 2, 1, 0. LOOP
// wraps from 2 to 0, or from 0 to 2 when running backwards. ONEWAY clamps, so the end index
// repeats.
Vector3 MovementPath::NextPoint() {
    const int last = static_cast<int>(Record.Points.size()) - 1;
    switch (Record.PathType) {
        case PathTypes::LINEAR:
            if (m_movingTo <= 0) {
                m_movementDirection = 1;
            }
            if (m_movingTo >= last) {
                m_movementDirection = -1;
            }
            m_movingTo += m_movementDirection;
            break;
        case PathTypes::LOOP:
            m_movingTo += m_movementDirection;
            if (m_movingTo > last) {
                m_movingTo = 0;
            } else if (m_movingTo < 0) {
                m_movingTo = last;
            }
            break;
        case PathTypes::ONEWAY:
            m_movingTo = static_cast<int>(Clamp(static_cast<float>(m_movingTo + m_movementDirection), 0.0f,
                                                static_cast<float>(last)));
            break;
    }
    return PathPoint(m_movingTo);
}

float MovementPath::LegFraction() const {
    // Two equal points away from the origin make Start compute 0 / 0 for m_lerpTime, which is not
    // a number.
    if (std::isnan(m_lerpTime) || m_lerpTotalTime == 0.0f) {
        return 0.0f;
    }
    return m_lerpTime / m_lerpTotalTime;
}

void MovementPath::ChangeDirection(bool forward) {
    const int direction = forward ? 1 : -1;
    if (direction == m_movementDirection) {
        return;
    }
    const float a = LegFraction();
    m_movementDirection = direction;
    std::swap(m_pathCurrentTarget, m_pathPreviousTarget);
    m_lerpTotalTime = Distance(m_pathPreviousTarget, m_pathCurrentTarget) / Record.Speed;
    // The same spot seen from the other end: 1 second into a leg of 4 is a fraction of 0.25, which
    // becomes 3 seconds into the reversed leg.
    m_lerpTime = (1.0f - a) * m_lerpTotalTime;
    if (!m_isMoving) {
        m_pauseDuration = Record.PauseDuration * PhysicsTime::NormalTimeScale();
    }
}

void MovementPath::Enable(bool enable) {
    Record.IsEnabled = enable;
    const float a = LegFraction();
    // A leg whose timer is at its start or its end gets a full pause first; a timer partway
    // through goes on without one.
    if (std::isnan(m_lerpTime) || a == 0.0f || a == 1.0f) {
        m_pauseDuration = Record.PauseDuration * PhysicsTime::NormalTimeScale();
    }
}

void MovementPath::Unstick() {
    Enable(true);
    m_blocked = false;
    m_justPutBack = false;
    m_blockingBody.reset();
}

void MovementPath::OnCollisionEnter(const Collision& collision) {
    // Dynamic bodies do not stop the path.
    if (!IsFixed(collision.rigidbody)) {
        return;
    }
    Enable(false);
    m_blocked = true;
    m_justPutBack = true;
    m_blockingBody = RefTo(collision.rigidbody);
    if (Rigidbody* body = m_body.get()) {
        body->SetPosition(m_prevPosition.XY());
    }
}

}  // namespace qw
