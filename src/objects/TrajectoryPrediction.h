#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace qw {

class Collider;
class PhysicsWorld;

// The path a launched character will fly, sampled every s_stepWidth physics
// steps with the semi-implicit steps the physics takes, bent by the trigger
// areas it crosses; and the first point where that path meets an obstacle.
class TrajectoryPrediction {
public:
    static constexpr float s_fixedDeltaTime = 0.02f;
    static constexpr int s_stepWidth = 2;
    // Steps tried per point before a path that goes nowhere is given up.
    static constexpr size_t s_maxStepsPerPoint = 64;

    explicit TrajectoryPrediction(const PhysicsWorld& world);

    // The character's gravity scale and resize scale (its radius at scale 1 is 1).
    float GravityScale = 1.0f;
    float Scale = 1.0f;
    // What the character clings to: the first segments may graze it.
    const Collider* AttachedCollider = nullptr;
    uint32_t ObstaclesMask = 0;
    uint32_t TriggerMask = 0;

    // Fills every point: the first on the character's rim, the rest along the
    // flight, none inside the character. A flight that never leaves the
    // character, or one of infinite or undefined speed, repeats its last
    // point (or the start) to the end.
    void GetTrajectoryPoints(std::vector<Vector3>& points, Vector2 startPos, Vector2 velocity, float zDepth) const;
    // Index of the first point whose segment from the point before hits an
    // obstacle, with the hit in contactPoint; the last index (and (0, 0, 0))
    // when nothing is hit; `found` tells the two apart.
    int FindContactPoint(const std::vector<Vector3>& points, Vector3& contactPoint, bool& found) const;

private:
    // Acceleration at p for one physics step, times dt squared.
    Vector2 StepAcceleration(Vector2 p) const;

    const PhysicsWorld& m_world;
};

}  // namespace qw
