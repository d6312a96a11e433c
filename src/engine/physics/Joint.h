#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class b2Body;
class b2Joint;
struct b2JointDef;

namespace qw {

class PhysicsWorld;
class Rigidbody;

// A joint between this object's Rigidbody and a partner body (none = the
// world). Box2D joints are rebuilt whenever either body comes or goes.
class Joint : public Component {
public:
    enum class LimitState { Inactive, LowerLimit, UpperLimit, EqualLimits };

    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    // In this object's local coordinates.
    Vector2 anchor() const { return m_anchor; }
    void SetAnchor(Vector2 anchor);
    // In the partner's local coordinates (world coordinates for the world).
    Vector2 connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    // When on, the connected anchor is placed under the anchor at build time.
    bool autoConfigureConnectedAnchor() const { return m_autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);

    // Places an automatic connected anchor under the anchor again, where the
    // bodies stand now: after whatever holds them was moved into place, a
    // joint on the world would otherwise pull its body back.
    void Reanchor();

    // Whether a Box2D joint currently exists (both bodies present).
    bool isBuilt() const { return m_joint != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Joint() = default;

    struct Build {
        b2Body* own;
        b2Body* partner;
        Vector2 localAnchor;         // in the own body's frame
        Vector2 localConnectedAnchor; // in the partner body's frame
        float referenceAngle;        // radians, own minus partner
        Vector2 worldAnchor;
        // The partner's position and rotation (this object's for the world).
        Vector2 partnerPosition;
        float partnerRotation;
        bool partnerIsWorld;
    };
    virtual b2Joint* Create(const Build& build) = 0;
    // Fills the bodies, anchors' bodies and collision flag, and creates the joint.
    b2Joint* CreateJoint(const Build& build, b2JointDef& def);
    b2Joint* joint() const { return m_joint; }
    // Where a value stands against its limits, within the solver's slop.
    static LimitState Classify(float value, float lower, float upper, float slop);
    void Rebuild();

private:
    friend class PhysicsWorld;
    void DestroyJoint();
    bool Uses(const b2Body* body) const;

    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
    Ref<Component> m_connected;
    bool m_hasPartner = false;
    Vector2 m_anchor;
    Vector2 m_connectedAnchor;
    bool m_autoConnectedAnchor = true;
    bool m_enableCollision = false;
    bool m_dirty = true;
};

}  // namespace qw
