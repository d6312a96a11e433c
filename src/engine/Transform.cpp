/*
 * Composes world poses down the parent chain and converts world values back into local ones. Only
 * local values are stored as truth; WorldPose works out the rest on demand and caches it until
 * s_globalStamp moves, so code that changes a local value or a link must raise that stamp. Each
 * link is held on both sides, in m_parent and in the parent's m_children, and the two must change
 * together.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace qw {

uint64_t Transform::s_globalStamp = 1;

void Transform::MarkChanged() {
    // Stamps come from one global counter, so the newest stamp on a chain
    // identifies the chain's state: any change anywhere on it raises the max.
    m_stamp = ++s_globalStamp;
}

uint64_t Transform::changeStamp() const {
    uint64_t newest = 0;
    // The walk includes this transform and goes up to the root: stamps of 5 here and 9 on the
    // parent give 9.
    for (const Transform* t = this; t != nullptr; t = t->m_parent ? &t->m_parent->transform() : nullptr) {
        newest = std::max(newest, t->m_stamp);
    }
    return newest;
}

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vector2 s) {
    m_localScale = s;
    MarkChanged();
}

// The returned reference points into the cache, which a later call may overwrite once something
// has changed, so values needed across a change must be copied.
const Transform::Pose& Transform::WorldPose() const {
    // One stamp serves all transforms, so a change to any of them makes each cached pose be worked
    // out again on its next read. The counter starts at 1, so a pose stamp of 0 never matches.
    if (m_poseStamp == s_globalStamp) {
        return m_pose;
    }
    if (m_parent == nullptr) {
        m_pose = {m_localPosition, m_localRotation, m_localScale};
    } else {
        const Pose& p = m_parent->transform().WorldPose();
        // Scale, then rotate, then move: local (1, 0) under a parent at (10, 0), turned 90 degrees
        // and scaled by 2, lands at (10, 2). Depth is only added, never scaled.
        const Vector2 scaled{m_localPosition.x * p.scale.x, m_localPosition.y * p.scale.y};
        const Vector2 xy = p.position.XY() + scaled.Rotated(p.rotation);
        m_pose = {{xy.x, xy.y, p.position.z + m_localPosition.z},
                  p.rotation + m_localRotation,
                  {p.scale.x * m_localScale.x, p.scale.y * m_localScale.y}};
    }
    m_poseStamp = s_globalStamp;
    return m_pose;
}

Vector3 Transform::position() const { return WorldPose().position; }

float Transform::rotation() const { return WorldPose().rotation; }

Vector2 Transform::lossyScale() const { return WorldPose().scale; }

void Transform::SetPosition(Vector3 world) {
    if (m_parent == nullptr) {
        SetLocalPosition(world);
        return;
    }
    const Transform& p = m_parent->transform();
    const Vector2 local = p.InverseTransformPoint(world.XY());
    // Depth composes by addition alone, so a plain difference undoes it.
    SetLocalPosition(Vector3(local, world.z - p.position().z));
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(m_parent == nullptr ? worldDegrees : worldDegrees - m_parent->transform().rotation());
}

void Transform::SetPose(Vector2 world, float worldDegrees) {
    if (m_parent == nullptr) {
        // The fields are written directly, leaving depth and scale alone, so that position and
        // rotation share the one MarkChanged at the end.
        m_localPosition.x = world.x;
        m_localPosition.y = world.y;
        m_localRotation = worldDegrees;
    } else {
        const Transform& p = m_parent->transform();
        const Vector2 local = p.InverseTransformPoint(world);
        m_localPosition.x = local.x;
        m_localPosition.y = local.y;
        m_localRotation = worldDegrees - p.rotation();
    }
    MarkChanged();
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    const Pose& w = WorldPose();
    const Vector2 scaled{local.x * w.scale.x, local.y * w.scale.y};
    return w.position.XY() + scaled.Rotated(w.rotation);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Pose& w = WorldPose();
    // Undoes TransformPoint in reverse order: move, turn back, then divide by the scale. An axis
    // scaled to zero has no inverse and yields 0.
    const Vector2 r = (world - w.position.XY()).Rotated(-w.rotation);
    return {w.scale.x != 0.0f ? r.x / w.scale.x : 0.0f, w.scale.y != 0.0f ? r.y / w.scale.y : 0.0f};
}

bool Transform::IsChildOf(const GameObject* ancestor) const {
    // Starts at the owner itself, so an object counts as its own child here; a null ancestor gives
    // false.
    for (const GameObject* p = &m_owner; p != nullptr; p = p->transform().parent()) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (m_parent == nullptr) {
        return;
    }
    auto& siblings = m_parent->transform().m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &m_owner), siblings.end());
    m_parent = nullptr;
    ++s_globalStamp;  // its world pose is its local one now
}

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent || newParent == &m_owner) {
        return;
    }
    // Refuse cycles: an object cannot become a child of its own descendant.
    if (newParent != nullptr && newParent->transform().IsChildOf(&m_owner)) {
        return;
    }
    // Copied before the links change, because detaching makes the cached pose stale.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector2 worldScale = lossyScale();

    DetachFromParent();
    m_parent = newParent;
    if (m_parent != nullptr) {
        m_parent->transform().m_children.push_back(&m_owner);
    }
    // When this is false the local values carry over unchanged, and the object moves to wherever
    // they put it under the new parent.
    if (worldPositionStays) {
        if (m_parent == nullptr) {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        } else {
            const Transform& p = m_parent->transform();
            const Vector2 ps = p.lossyScale();
            m_localPosition = Vector3(p.InverseTransformPoint(worldPos.XY()), worldPos.z - p.position().z);
            m_localRotation = worldRot - p.rotation();
            // A world scale of 6 under a parent scale of 2 becomes a local 3; a zero parent scale
            // gives 0 instead of a division by zero.
            m_localScale = {ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f};
        }
    }
    MarkChanged();
    // Comes last, so whoever is notified sees the final links and pose.
    m_owner.NotifyParentChanged();
}

}  // namespace qw
