#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "input/CameraLevelFraming.h"
#include "input/CameraNumericBoundaries.h"
#include "input/CameraRigShake.h"
#include "input/CameraTarget.h"
#include "input/CameraUpdateType.h"
#include "input/CameraZoomToFit.h"

namespace qw {

class Camera;
class Transform;

// The 2D camera rig on the main camera: it heads for the weighted centre of
// its targets (plus their offsets), drawn towards the focus points of the
// camera zones it is in, eases there, zooms to fit several targets, keeps
// the view above a lower limit and adds a shake on top.
class CameraRig : public Component {
public:
    // Time constants of the position easing, scaled seconds.
    float HorizontalFollowSmoothness = 0.12f;
    float VerticalFollowSmoothness = 0.12f;
    CameraUpdateType UpdateType = CameraUpdateType::FixedUpdate;

    // The rig on the main camera, if there is one.
    static CameraRig* Main();

    const std::vector<CameraTarget>& CameraTargets() const { return m_targets; }
    CameraTarget* FirstTarget() { return m_targets.empty() ? nullptr : &m_targets.front(); }
    void AddCameraTarget(const CameraTarget& target) { m_targets.push_back(target); }
    bool HasCameraTarget(const Transform& transform) const;
    void RemoveCameraTarget(const Transform& transform);
    void RemoveAllCameraTargets() { m_targets.clear(); }

    // Puts the rig back at rest: on its targets' centre, at its screen size,
    // with its extensions idle, as asked.
    void Reset(bool centreOnTargets, bool resetSize, bool resetExtensions);
    void MoveCameraInstantlyToPosition(Vector2 position);
    // Animates the screen size to `size` over `duration` unscaled seconds,
    // eased in and out; at once with 0.
    void UpdateScreenSize(float size, float duration = 0.0f);
    // Half view height the rig rests at (the animated value).
    float ScreenSize() const;

    // The weighted centre of the targets; the camera's position without any.
    Vector2 TargetsMidPoint() const;
    // One move of the rig by `dt` seconds; the update hooks call it by UpdateType.
    // Without targets the rig leaves the camera where it is.
    void Move(float dt);

    Camera* GameCamera() const { return m_camera; }
    CameraZoomToFit& ZoomToFit() { return m_zoomToFit; }
    CameraNumericBoundaries& NumericBoundaries() { return m_boundaries; }
    CameraLevelFraming& LevelFraming() { return m_levelFraming; }
    CameraRigShake& Shake() { return m_shake; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // The level the view keeps to, read from the level manager.
    void FollowLevel();
    void Apply();

    Camera* m_camera = nullptr;
    std::vector<CameraTarget> m_targets;
    CameraZoomToFit m_zoomToFit;
    CameraNumericBoundaries m_boundaries;
    CameraLevelFraming m_levelFraming;
    CameraRigShake m_shake;
    Vector2 m_position;
    float m_size = 5.0f;
    float m_sizeFrom = 5.0f;
    float m_sizeTo = 5.0f;
    float m_sizeStartTime = 0.0f;
    float m_sizeDuration = 0.0f;
};

}  // namespace qw
