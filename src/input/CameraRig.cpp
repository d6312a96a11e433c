/*
 * Move turns the live targets into one goal point, lets the active camera zones shift it, eases
 * the position there and picks the view size. Move, Reset and the instant setters all end in
 * Apply, which holds the view within its limits and writes the transform and the camera.
 * m_position and m_size carry the state from one move to the next; the shake is added only on
 * output, so it does not feed the easing. Awake must run first, because it finds or adds the
 * camera that the others dereference.
 */
#include "input/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "flow/DataManager.h"
#include "level/LevelManager.h"
#include "input/CameraTriggerInfluence.h"

namespace qw {

namespace {

// Closes the same share of the gap in the same time however it is split into steps: with
// smoothness 0.12, a step of 0.02 closes about 15 percent. Zero or less jumps to the goal, which
// also avoids the division.
float Ease(float current, float goal, float dt, float smoothness) {
    return smoothness > 0.0f ? current + (goal - current) * (1.0f - std::exp(-dt / smoothness)) : goal;
}

}  // namespace

CameraRig* CameraRig::Main() {
    Camera* camera = Camera::Main();
    return camera != nullptr ? camera->gameObject().GetComponent<CameraRig>() : nullptr;
}

void CameraRig::Awake() {
    m_camera = gameObject().GetComponent<Camera>();
    if (m_camera == nullptr) {
        m_camera = gameObject().AddComponent<Camera>();
    }
    m_position = transform().position2D();
    m_size = m_sizeFrom = m_sizeTo = m_camera->orthographicSize();
}

void CameraRig::FixedUpdate() {
    if (UpdateType == CameraUpdateType::FixedUpdate) {
        Move(Time::fixedDeltaTime());
    }
}

void CameraRig::LateUpdate() {
    if (UpdateType == CameraUpdateType::LateUpdate) {
        Move(Time::deltaTime());
    }
}

bool CameraRig::HasCameraTarget(const Transform& transform) const {
    return std::any_of(m_targets.begin(), m_targets.end(),
                       [&](const CameraTarget& t) { return t.TargetTransform() == &transform; });
}

void CameraRig::RemoveCameraTarget(const Transform& transform) {
    std::erase_if(m_targets, [&](const CameraTarget& t) { return t.TargetTransform() == &transform; });
}

void CameraRig::Reset(bool centreOnTargets, bool resetSize, bool resetExtensions) {
    if (centreOnTargets) {
        m_position = TargetsMidPoint();
    }
    if (resetSize) {
        m_size = ScreenSize();
    }
    if (resetExtensions) {
        m_zoomToFit.Reset();
        m_shake.StopShaking();
    }
    Apply();
}

void CameraRig::MoveCameraInstantlyToPosition(Vector2 position) {
    m_position = position;
    Apply();
}

void CameraRig::UpdateScreenSize(float size, float duration) {
    // Read before the fields below change, since ScreenSize computes from them; a new animation
    // then starts from the value a running one has reached.
    m_sizeFrom = ScreenSize();
    m_sizeTo = size;
    m_sizeStartTime = Time::unscaledTime();
    m_sizeDuration = duration;
    // During a fit the size is left to Move, which passes ScreenSize to the fit.
    if (duration <= 0.0f && !m_zoomToFit.IsFitting()) {
        m_size = size;
        Apply();
    }
}

float CameraRig::ScreenSize() const {
    if (m_sizeDuration <= 0.0f) {
        return m_sizeTo;
    }
    const float t = Clamp01((Time::unscaledTime() - m_sizeStartTime) / m_sizeDuration);
    // Smoothstep: at t = 0.25 the factor is about 0.156, so a change from 5 to 9 stands at about
    // 5.63.
    return Lerp(m_sizeFrom, m_sizeTo, t * t * (3.0f - 2.0f * t));
}

Vector2 CameraRig::TargetsMidPoint() const {
    Vector2 sum;
    float weightX = 0.0f, weightY = 0.0f;
    for (const CameraTarget& target : m_targets) {
        const Transform* t = target.TargetTransform();
        if (t == nullptr) {
            continue;
        }
        const Vector2 p = t->position2D() + target.TargetOffset;
        sum.x += p.x * target.TargetInfluenceH;
        sum.y += p.y * target.TargetInfluenceV;
        weightX += target.TargetInfluenceH;
        weightY += target.TargetInfluenceV;
    }
    // An axis without weight keeps the rig's own coordinate. Targets at x 0 and 10 with influences
    // 1 and 3 give 30 / 4 = 7.5.
    return {weightX > 0.0f ? sum.x / weightX : m_position.x, weightY > 0.0f ? sum.y / weightY : m_position.y};
}

void CameraRig::Move(float dt) {
    std::erase_if(m_targets, [](const CameraTarget& t) { return t.TargetTransform() == nullptr; });
    if (m_targets.empty()) {
        // Idle: whoever places the camera meanwhile is where the rig resumes from.
        m_position = transform().position2D();
        return;
    }
    const Vector2 midPoint = TargetsMidPoint();
    Vector2 goal = midPoint;
    // A zone's callbacks may add or remove zones.
    const std::vector<CameraTriggerInfluence*> zones = CameraTriggerInfluence::Enabled();
    for (CameraTriggerInfluence* zone : zones) {
        // The copied list may still hold a zone that an earlier callback switched off. Each zone
        // gets the goal the previous one returned.
        if (zone->isActiveAndEnabled()) {
            goal = zone->Influence(goal, midPoint, dt);
        }
    }
    m_position.x = Ease(m_position.x, goal.x, dt, HorizontalFollowSmoothness);
    m_position.y = Ease(m_position.y, goal.y, dt, VerticalFollowSmoothness);

    const float aspect = static_cast<float>(m_camera->pixelWidth()) / static_cast<float>(std::max(m_camera->pixelHeight(), 1));
    m_size = m_zoomToFit.Size(m_targets, goal, ScreenSize(), m_size, aspect, dt);
    Apply();
}

void CameraRig::FollowLevel() {
    const LevelManager* levels = LevelManager::Instance();
    const Transform* low = levels != nullptr ? levels->LevelExtentMin() : nullptr;
    const Transform* high = levels != nullptr ? levels->LevelExtentMax() : nullptr;
    if (low == nullptr || high == nullptr || levels->LevelSections().empty()) {
        m_levelFraming.Bounds.reset();
        return;
    }
    const Vector2 a = low->position2D();
    const Vector2 b = high->position2D();
    m_levelFraming.Bounds = Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    m_levelFraming.Margin = DataManager::CameraFraming().LevelMargin;
}

void CameraRig::Apply() {
    FollowLevel();
    const float aspect = static_cast<float>(m_camera->pixelWidth()) / static_cast<float>(std::max(m_camera->pixelHeight(), 1));
    // The level framing comes first, so the lower boundary has the last word on height. The held
    // position is stored back, and the next ease starts from it.
    m_position = m_levelFraming.Hold(m_position, m_size * aspect, m_size);
    m_position.y = m_boundaries.Hold(m_position.y, m_size);
    const Vector2 shake = m_shake.Offset(Time::unscaledTime());
    Transform& t = transform();
    t.SetPosition(Vector3(m_position + shake, t.position().z));
    m_camera->SetOrthographicSize(m_size);
}

}  // namespace qw
