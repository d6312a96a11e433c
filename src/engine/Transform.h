#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace qw {

class GameObject;

// Position (with z depth), rotation in degrees counter-clockwise and scale,
// relative to the parent. World values compose through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }

    // Re-parents this object. With worldPositionStays the world pose is kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    Vector3 localPosition() const { return m_localPosition; }
    float localRotation() const { return m_localRotation; }
    Vector2 localScale() const { return m_localScale; }
    void SetLocalPosition(Vector3 p);
    void SetLocalPosition(Vector2 p) { SetLocalPosition(Vector3(p, m_localPosition.z)); }
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector2 s);

    Vector3 position() const;
    Vector2 position2D() const { return position().XY(); }
    float rotation() const;
    Vector2 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetPosition(Vector2 world) { SetPosition(Vector3(world, position().z)); }
    void SetRotation(float worldDegrees);
    // World position and rotation together, with one change notification.
    void SetPose(Vector2 world, float worldDegrees);

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    Vector2 TransformDirection(Vector2 local) const { return local.Rotated(rotation()); }
    Vector2 InverseTransformDirection(Vector2 world) const { return world.Rotated(-rotation()); }

    // Changes whenever this transform or one of its ancestors moves, so a
    // cache keyed on it (collider shapes, meshes in world space) knows when
    // to rebuild.
    uint64_t changeStamp() const;
    // Changes whenever any transform in any scene changes.
    static uint64_t globalStamp() { return s_globalStamp; }

    bool IsChildOf(const GameObject* ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    void MarkChanged();
    void DetachFromParent();
    // The world position, rotation and scale, each worked out from the
    // parent's as the accessors always have; kept until any transform
    // anywhere changes (a deep chain was walked again for every accessor and
    // every level of it).
    struct Pose {
        Vector3 position;
        float rotation = 0.0f;
        Vector2 scale;
    };
    const Pose& WorldPose() const;

    GameObject& m_owner;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Vector3 m_localPosition;
    float m_localRotation = 0.0f;
    Vector2 m_localScale{1.0f, 1.0f};
    uint64_t m_stamp = 1;
    mutable uint64_t m_poseStamp = 0;  // s_globalStamp when m_pose was worked out
    mutable Pose m_pose;
    static uint64_t s_globalStamp;
};

}  // namespace qw
