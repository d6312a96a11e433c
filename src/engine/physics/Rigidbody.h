#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;

namespace qw {

class Collider;
class PhysicsWorld;

// A rigid body over one b2Body. Colliders on this object and on descendants
// without a body of their own are its shapes.
class Rigidbody : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    enum class ForceMode { Force, Impulse };

    Rigidbody();
    ~Rigidbody() override;

    BodyType bodyType() const { return m_type; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return m_type == BodyType::Kinematic; }

    // Mass follows the colliders' density times area until set explicitly.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return m_useAutoMass; }
    void SetUseAutoMass(bool automatic);
    float inertia() const;
    // Centre of mass in the body's local frame, and in the world.
    Vector2 centerOfMass() const;
    Vector2 worldCenterOfMass() const;

    float gravityScale() const;
    void SetGravityScale(float scale);
    float drag() const;
    void SetDrag(float drag);
    float angularDrag() const;
    void SetAngularDrag(float drag);
    bool fixedRotation() const;
    void SetFixedRotation(bool fixed);
    bool bullet() const;
    void SetBullet(bool bullet);
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    // Kinematic and static bodies also report touching static and kinematic bodies.
    bool useFullKinematicContacts() const { return m_fullKinematicContacts; }
    void SetUseFullKinematicContacts(bool full);
    const std::optional<PhysicsMaterial>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::optional<PhysicsMaterial> material);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // The body's world pose; setting it teleports the body and its object.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Reaches the pose over the next physics step by velocity, so contacts
    // along the way are resolved (meant for kinematic bodies).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    const std::vector<Collider*>& attachedColliders() const { return m_colliders; }
    // A world point in the body's frame (position and rotation, no scale).
    Vector2 WorldToBody(Vector2 world) const;
    b2Body* body() const { return m_body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    // Re-applies an explicit mass after the fixtures changed.
    void UpdateMass();
    void UpdateEnabled();
    // World hooks around b2World::Step.
    // Moves the body to where game code put its object.
    void SyncTransform();
    // Turns MovePosition/MoveRotation requests into velocities for the coming step.
    void ApplyMoves(float dt);
    void SyncAfterStep();

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    std::vector<Collider*> m_colliders;
    BodyType m_type = BodyType::Dynamic;
    bool m_useAutoMass = true;
    float m_mass = 1.0f;
    bool m_simulated = true;
    bool m_fullKinematicContacts = false;
    std::optional<PhysicsMaterial> m_material;
    std::optional<Vector2> m_movePosition;
    std::optional<float> m_moveRotation;
    // Velocities to restore once a Move* step is over.
    std::optional<std::pair<Vector2, float>> m_velocityBeforeMove;
    uint64_t m_syncedStamp = 0;
    Vector2 m_syncedPosition;
    float m_syncedAngle = 0.0f;  // radians, as Box2D keeps it
    size_t m_worldIndex = 0;
};

}  // namespace qw
