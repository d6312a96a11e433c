#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "objects/MovementPathRecord.h"

namespace qw {

class Collider;
class Rigidbody;

// Moves its object's body kinematically along a path of offsets from where
// the object started: back and forth, round in a loop, or once to the end,
// at a steady speed or eased, pausing at each turning point. The object
// never turns. Running into a fixed body stops it until nothing fixed
// overlaps it any more.
class MovementPath : public Component {
public:
    using PathTypes = qw::PathTypes;
    using MovementTypes = qw::MovementTypes;
    using MovementDirection = qw::MovementDirection;

    // Closer than this to a path point counts as there.
    static constexpr float s_arriveDistance = 0.1f;
    static constexpr size_t s_maxContacts = 5;
    static constexpr float s_rotationTolerance = 1e-3f;  // degrees
    // Layers whose bodies can hold a blocked object in place ("Object", "Characters").
    static inline uint32_t s_objectFilter = 0;

    // As the section has it; at least two points. IsEnabled follows Enable.
    MovementPathRecord Record;

    // Velocity of the last movement step; 0 while standing.
    Vector3 GetVelocity() const { return m_velocity; }
    Vector2 Velocity() const { return m_velocity.XY(); }
    bool ForwardDirection() const { return m_movementDirection == 1; }
    // Turns round where it is, continuing the current leg backwards.
    void ChangeDirection(bool forward);
    void Enable(bool enable);
    // Moves on after being blocked.
    void Unstick();

    bool IsMoving() const { return m_isMoving; }
    bool IsBlocked() const { return m_blocked; }
    Vector3 StartPosition() const { return m_startPosition; }
    Vector3 CurrentTarget() const { return m_pathCurrentTarget; }

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void RememberStart();
    void MovementStep();
    Vector3 NextPoint();
    bool OverlapsFixedBody();
    // How far along the current leg, 0..1; 0 when unknown.
    float LegFraction() const;
    Vector3 Position() const;
    Vector3 PathPoint(int index) const;

    int m_movementDirection = 1;
    int m_movingTo = 0;
    Vector3 m_pathPreviousTarget;
    Vector3 m_pathCurrentTarget;
    Ref<Rigidbody> m_body;
    Vector3 m_startPosition;
    float m_startRotation = 0.0f;
    float m_lerpTime = 0.0f;
    float m_lerpTotalTime = 0.0f;
    float m_pauseDuration = 0.0f;  // scaled seconds left
    Vector3 m_prevPosition;
    Vector3 m_velocity;
    // Kept apart from the body's handle: a blocker that is destroyed must
    // still let the object go on.
    bool m_blocked = false;
    bool m_justPutBack = false;
    Ref<Rigidbody> m_blockingBody;  // empty for a collider standing on its own
    bool m_isMoving = false;
    std::vector<Collider*> m_contactResults;
};

}  // namespace qw
