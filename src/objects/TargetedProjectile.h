#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace qw {

class LineRenderer;
class Rigidbody;
class Texture;

// A body the player fires at a tapped point along the high ballistic arc:
// while the press is held the arc is shown, and the release fires.
class TargetedProjectile : public Component {
public:
    static constexpr float s_startSpeed = 5.0f;
    static constexpr float s_speedStep = 0.1f;
    static constexpr float s_speedMargin = 1.05f;
    static constexpr float s_probeRadius = 1.0f;
    static constexpr float s_lineWidth = 0.5f;
    static constexpr int s_pathPoints = 30;
    static constexpr int s_capVertices = 4;

    std::shared_ptr<Texture> LineMaterial;

    void Launch(Vector2 target);
    void DrawTrajectory(Vector2 target);
    // The speed that reaches target from source (5 % over the least found in
    // steps of 0.1 from 5) and the firing direction for it from this object.
    void GetFiringSolution(Vector2 source, Vector2 target, float& velocity, Vector2& firingAngle) const;
    // The high arc at speed v; false (and a zero vector) when v cannot reach.
    bool CalculateProjectileFiringSolution(Vector2 source, Vector2 target, float velocity, Vector2& firingVector) const;
    std::vector<Vector2> CalculateTrajectoryPoints(Vector2 source, Vector2 target, float angle, float velocity) const;

    void Awake() override;
    void Update() override;

private:
    // The magnitude of the world's gravity.
    float Gravity() const;

    Ref<GameObject> m_trajectoryPath;
    Ref<Rigidbody> m_body;
};

}  // namespace qw
