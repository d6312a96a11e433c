#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/CharacterPower.h"

namespace qw {

class Collider;
class GameObject;
class MovementPath;
class Rigidbody;
class TouchIt;
struct Collision;
struct ContactPoint;

// The character sticks to stickable surfaces and rides along with them: while
// attached it is a child of the carrier and its collider is one of the
// carrier's shapes; its own body exists only while it is free.
class CharacterPowerSticky : public CharacterPower {
public:
    // After every attachment.
    std::function<void()> OnAttach;

    void Activate() override;
    void Toggle() override;
    void Deactivate(const Completion& onComplete) override;

    // Sticks to the first stickable object overlapping the character.
    bool StickOnGround();
    // Sticks at the first contact point that passes the re-attach test.
    bool StickOnCollision(const Collision* collision);
    // Frees the character and gives back its own body, made anew if the
    // attachment took it; none when it was not attached.
    Rigidbody* Detach(bool withParentVelocity);
    // Detaches, with the surface velocity, from a chippable carrier.
    void DetachBeforeBlast();

    bool IsAttached() const { return m_attached; }
    Rigidbody* AttachedBody() const { return m_attachedBody.get(); }
    GameObject* AttachedObject() const { return m_attachedObject.get(); }
    Collider* AttachedCollider() const { return m_attachedCollider.get(); }
    TouchIt* AttachedTouchIt() const { return m_attachedTouchIt.get(); }
    Vector2 AttachedPosition() const { return m_localAttachedPosition; }
    Vector2 AttachedLocalContactPoint() const { return m_localContactPoint; }
    float AttachedScale() const { return m_attachedScale; }
    // The path the carrier moves on, if it has one: its body is moved to
    // each point and reports no velocity of its own.
    MovementPath* AttachedPath() const;

    // Whether the character may stick to ti at this contact now (logged).
    bool testIfStick(TouchIt* ti, const ContactPoint& contact);

    void Awake() override;
    void Update() override;

private:
    // Becomes part of the collider's object; point and normal in world space.
    void Attach(Collider& collider, TouchIt& ti, Vector2 point, Vector2 normal);
    void BecomeSpikeyAndStick();

    Ref<TouchIt> m_touchIt;
    Ref<GameObject> m_levelParent;
    uint32_t m_objectsLayerMask = 0;
    bool m_attached = false;
    Ref<GameObject> m_attachedObject;
    Ref<Rigidbody> m_attachedBody;
    Ref<Collider> m_attachedCollider;
    Ref<TouchIt> m_attachedTouchIt;
    Vector2 m_localAttachedPosition;
    Vector2 m_localContactPoint;
    Vector2 m_localContactNormal;
    float m_attachedScale = 1.0f;
    Ref<TouchIt> m_previousAttachedTi;
    Vector2 m_previousLocalContactPoint;
    Vector2 m_previousLocalContactNormal;
    Vector2 m_previousLocalAttachedPosition;
    bool m_hasPreviousAttachment = false;
    float m_detachTime = 0.0f;
    float m_attachTime = 0.0f;
};

}  // namespace qw
