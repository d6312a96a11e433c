/*
 * Predicts a flight in two separate passes. GetTrajectoryPoints walks the path in strides of
 * s_stepWidth physics steps, asking StepAcceleration for the pull at each new position, and fills
 * the caller's vector without resizing it. FindContactPoint then casts a ray along each segment
 * between neighbouring points. The public fields have to be set before these calls, since both
 * passes read them.
 */
#include "objects/TrajectoryPrediction.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"

namespace qw {

TrajectoryPrediction::TrajectoryPrediction(const PhysicsWorld& world) : m_world(world) {}

Vector2 TrajectoryPrediction::StepAcceleration(Vector2 p) const {
    const Vector2 g = m_world.gravity();
    // Velocities here are distances per physics step, so an acceleration carries dt squared: 0.02
    // * 0.02 = 0.0004.
    constexpr float dt2 = s_fixedDeltaTime * s_fixedDeltaTime;
    if (TriggerMask != 0) {
        for (const Collider* trigger : m_world.OverlapPointAll(p, TriggerMask, true)) {
            if (!trigger->isTrigger()) {
                continue;
            }
            const TouchIt* ti = trigger->gameObject().GetComponent<TouchIt>();
            if (ti == nullptr || !ti->Material) {
                continue;  // a trigger without an object behaviour pulls nothing
            }
            const Vector2 pull = ti->Material->TriggerVelocity.Rotated(ti->transform().rotation());
            // The first trigger with a material decides alone. Its gravity scale replaces the
            // character's, and its pull turns with the object.
            return (g * ti->Material->GravityScale + pull) * dt2;
        }
    }
    return g * GravityScale * dt2;
}

void TrajectoryPrediction::GetTrajectoryPoints(std::vector<Vector3>& points, Vector2 startPos, Vector2 velocity,
                                               float zDepth) const {
    constexpr float w = static_cast<float>(s_stepWidth);
    Vector2 v = velocity * s_fixedDeltaTime;
    Vector2 a = m_world.gravity() * GravityScale * (s_fixedDeltaTime * s_fixedDeltaTime);
    Vector2 p = startPos;
    const size_t n = points.size();
    size_t i = 0;
    // A path that never leaves the rim (no speed, no pull) or that is not a
    // number at all ends where it is instead of stepping for ever.
    const size_t maxSteps = n * s_maxStepsPerPoint;
    // With 30 points, at most 30 * 64 = 1920 strides are tried.
    for (size_t step = 0; i < n && step < maxSteps; ++step) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            break;
        }
        const Vector2 out = p - startPos;
        if (out.Magnitude() > Scale) {
            if (i == 0) {
                // The first sample outside the rim yields two points: one on the rim in its
                // direction, then the sample itself. With room for a single point, the rim point
                // is kept.
                points[i++] = Vector3(startPos + out.Normalized() * Scale, zDepth);
                if (i == n) {
                    break;
                }
            }
            points[i++] = Vector3(p, zDepth);
        }
        // Velocity changes before position, as in a semi-implicit step. A stride covers two steps
        // at once, so both changes are multiplied by w.
        v += a * w;
        p += v * w;
        a = StepAcceleration(p);
    }
    const Vector3 rest = i > 0 ? points[i - 1] : Vector3(startPos, zDepth);
    for (; i < n; ++i) {
        points[i] = rest;
    }
}

int TrajectoryPrediction::FindContactPoint(const std::vector<Vector3>& points, Vector3& contactPoint, bool& found) const {
    contactPoint = Vector3();
    found = true;
    const int n = static_cast<int>(points.size());
    for (int i = 1; i < n; ++i) {
        const Vector2 from = points[static_cast<size_t>(i - 1)].XY();
        const Vector2 segment = points[static_cast<size_t>(i)].XY() - from;
        const float length = segment.Magnitude();
        // Repeated points at the end of a path give segments of no length, which have no direction
        // to divide out.
        if (length <= 0.0f) {
            continue;
        }
        const Vector2 direction = segment / length;
        if (i <= 1 && AttachedCollider != nullptr) {
            // The first segment starts at the rim and may touch the attached collider, so its hits
            // are searched for one on something else.
            for (const RaycastHit& hit : m_world.RaycastAll(from, direction, length, ObstaclesMask, false)) {
                if (hit.collider != AttachedCollider) {
                    contactPoint = Vector3(hit.point, points[static_cast<size_t>(i)].z);
                    return i;
                }
            }
            continue;
        }
        if (const RaycastHit hit = m_world.Raycast(from, direction, length, ObstaclesMask, false)) {
            contactPoint = Vector3(hit.point, points[static_cast<size_t>(i)].z);
            return i;
        }
    }
    found = false;
    return n - 1;
}

}  // namespace qw
