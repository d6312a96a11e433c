/*
 * Aims and fires a body along a ballistic arc at a point picked with the pointer. Update probes
 * the physics world at the pointer: a held button draws the arc to the hit point, the release
 * hides it and launches. Both take speed and direction from GetFiringSolution, so the arc shown
 * and the shot agree for the same position and target. Awake has to find the body first, as Update
 * does nothing without one.
 */
#include "objects/TargetedProjectile.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LineCaps.h"
#include "engine/VectorAngle.h"

namespace qw {

void TargetedProjectile::Awake() { m_body = RefTo(gameObject().GetComponent<Rigidbody>()); }

float TargetedProjectile::Gravity() const { return PhysicsWorld::Of(gameObject().scene()).gravity().Magnitude(); }

// Adding the root picks the steeper of the two possible angles. With g = 10, v = 10 and a level
// target 10 to the right, d is 0 and theta 45 degrees; at v = 5, d is negative, its root is NaN
// and the target is out of reach.
bool TargetedProjectile::CalculateProjectileFiringSolution(Vector2 source, Vector2 target, float v,
                                                           Vector2& firingVector) const {
    const float g = Gravity();
    const float dx = target.x - source.x;
    const float dy = target.y - source.y;
    const float d = v * v * v * v - g * (2.0f * dy * v * v + g * dx * dx);
    const float root = std::sqrt(d);
    if (std::isnan(root)) {
        firingVector = {};
        return false;
    }
    const float theta = std::atan((v * v + root) / (dx * g));
    firingVector = Vector2(std::cos(theta), std::sin(theta));
    // atan yields a vector pointing right, so a target on the left needs the opposite one.
    if (!(target.x > source.x)) {
        firingVector = -firingVector;
    }
    firingVector = firingVector.Normalized();
    return true;
}

// Raises the speed until the root is real, adds the margin and solves again, because the faster
// shot needs a steeper angle. With g = 10 and a level target 10 away, the search stops near 10 and
// the shot leaves at about 10.5.
void TargetedProjectile::GetFiringSolution(Vector2 source, Vector2 target, float& velocity, Vector2& firingAngle) const {
    velocity = s_startSpeed;
    while (!CalculateProjectileFiringSolution(source, target, velocity, firingAngle)) {
        velocity += s_speedStep;
    }
    velocity *= s_speedMargin;
    CalculateProjectileFiringSolution(transform().position2D(), target, velocity, firingAngle);
}

void TargetedProjectile::Launch(Vector2 target) {
    Rigidbody* body = m_body.get();
    if (body == nullptr) {
        return;
    }
    float speed = 0.0f;
    Vector2 direction;
    GetFiringSolution(transform().position2D(), target, speed, direction);
    // The factor of mass makes the impulse change the velocity by speed, whatever the body weighs.
    body->AddForce(direction.Normalized() * speed * body->mass(), Rigidbody::ForceMode::Impulse);
}

std::vector<Vector2> TargetedProjectile::CalculateTrajectoryPoints(Vector2 source, Vector2 target, float angle,
                                                                   float velocity) const {
    const float g = Gravity();
    const float theta = angle * kDeg2Rad;
    const float horizontal = velocity * std::cos(theta);
    std::vector<Vector2> points;
    points.reserve(s_pathPoints);
    for (int k = 0; k < s_pathPoints; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(s_pathPoints - 1);
        const float x = source.x + t * (target.x - source.x);
        // Distance covered, without a sign, so shots to either side share one formula. With g =
        // 10, speed 10 and 45 degrees, the height is 2.5 at d = 5 and back to 0 at d = 10.
        const float d = t * std::fabs(target.x - source.x);
        points.emplace_back(x, source.y + d * std::tan(theta) - g * d * d / (2.0f * horizontal * horizontal));
    }
    return points;
}

void TargetedProjectile::DrawTrajectory(Vector2 target) {
    float speed = 0.0f;
    Vector2 direction;
    const Vector2 position = transform().position2D();
    GetFiringSolution(position, target, speed, direction);
    // The elevation is taken from the horizontal on the target's side, to match the unsigned
    // distance in CalculateTrajectoryPoints.
    const Vector2 towards(target.x >= position.x ? 1.0f : -1.0f, 0.0f);
    const float angle = VectorAngle::Between(towards, direction);
    if (!m_trajectoryPath) {
        GameObject* path = gameObject().scene().CreateObject("TrajectoryPath");
        auto* line = path->AddComponent<LineRenderer>();
        line->SetUseWorldSpace(true);
        line->SetWidth(s_lineWidth);
        line->SetTexture(LineMaterial);
        path->AddComponent<LineCaps>()->CapVertices = s_capVertices;
        m_trajectoryPath = path->ref();
    }
    if (auto* line = m_trajectoryPath->GetComponent<LineRenderer>()) {
        line->SetPoints(CalculateTrajectoryPoints(position, target, angle, speed));
        line->SetVisible(true);
    }
}

void TargetedProjectile::Update() {
    const Camera* camera = Camera::Main();
    if (!m_body || camera == nullptr) {
        return;
    }
    const PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
    const Vector2 pointer = camera->ScreenToWorldPoint(Input::mousePosition());
    if (Input::GetMouseButton()) {
        // When the probe hits nothing, the last arc drawn stays on show.
        if (const RaycastHit hit = world.CircleCast(pointer, s_probeRadius, {0.0f, 1.0f})) {
            DrawTrajectory(hit.point);
        }
    } else if (Input::GetMouseButtonUp()) {
        if (m_trajectoryPath) {
            if (auto* line = m_trajectoryPath->GetComponent<LineRenderer>()) {
                line->SetVisible(false);
            }
        }
        if (const RaycastHit hit = world.CircleCast(pointer, s_probeRadius, {0.0f, 1.0f})) {
            Launch(hit.point);
        }
    }
}

}  // namespace qw
