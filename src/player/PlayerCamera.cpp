/*
 * Moves and zooms the main camera to frame a list of target objects. The static calls reach one
 * instance through Get, which adds it to the camera's object on first use, and they change its
 * targets or offset. LateUpdate then eases the camera towards the framing those give, and Aim does
 * the work for both the eased and the instant move.
 */
#include "player/PlayerCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace qw {

PlayerCamera* PlayerCamera::Get() {
    if (s_instance != nullptr) {
        return s_instance;
    }
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    s_instance = camera->gameObject().AddComponent<PlayerCamera>();
    return s_instance;
}

void PlayerCamera::OnDestroy() {
    // Only the current instance clears the pointer; another one going away leaves it alone.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void PlayerCamera::SetTarget(GameObject& target) {
    if (PlayerCamera* self = Get()) {
        self->m_targets = {target.ref()};
    }
}

void PlayerCamera::AddTarget(GameObject& target) {
    if (PlayerCamera* self = Get()) {
        self->m_targets.push_back(target.ref());
    }
}

// Reads the pointer directly, so that asking does not create the component.
bool PlayerCamera::HasMultipleTargets() { return s_instance != nullptr && s_instance->m_targets.size() > 1; }

// Goes in a pair with RestoreTargets: targets added in between are dropped on restoring, and a
// second call in between replaces the stored list.
void PlayerCamera::CacheTargets() {
    if (PlayerCamera* self = Get()) {
        self->m_cachedTargets = self->m_targets;
        self->m_targets.clear();
    }
}

void PlayerCamera::RestoreTargets() {
    if (PlayerCamera* self = Get()) {
        self->m_targets = self->m_cachedTargets;
        self->m_cachedTargets.clear();
    }
}

void PlayerCamera::SetOffset(Vector2 offset) {
    if (PlayerCamera* self = Get()) {
        self->m_offset = offset;
    }
}

void PlayerCamera::ClearOffset() { SetOffset({}); }

void PlayerCamera::MoveCameraInstantlyToPosition() {
    if (PlayerCamera* self = Get()) {
        self->Aim(1.0f);
    }
}

// The exponential makes the motion independent of frame rate: two half steps cover as much as one
// whole. At 60 frames a second the blend is 1 - exp(-0.1), about 0.095.
void PlayerCamera::LateUpdate() { Aim(1.0f - std::exp(-s_followRate * Time::unscaledDeltaTime())); }

void PlayerCamera::Aim(float blend) {
    Camera* camera = gameObject().GetComponent<Camera>();
    // Destroyed targets go first, because the loop below reads through every reference. With none
    // left the camera stays where it is.
    std::erase_if(m_targets, [](const Ref<GameObject>& t) { return !t; });
    if (camera == nullptr || m_targets.empty()) {
        return;
    }
    Vector2 low = m_targets.front()->transform().position2D();
    Vector2 high = low;
    for (const Ref<GameObject>& t : m_targets) {
        const Vector2 p = t->transform().position2D();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    float size = s_followSize;
    if (m_targets.size() > 1) {
        const float aspect = static_cast<float>(camera->pixelWidth()) / static_cast<float>(std::max(camera->pixelHeight(), 1));
        // The size is half the view height, so the width is divided by the aspect. Targets 32
        // apart across and 10 apart in height at 16:9 need max(5, 9, 1) = 9, or 9.9 with the
        // margin. The 1 keeps targets on one spot from giving a size of zero.
        size = std::max({(high.y - low.y) / 2.0f, (high.x - low.x) / 2.0f / aspect, 1.0f}) * s_fitMargin;
    }
    Transform& t = camera->transform();
    // The goal is the middle of the box around the targets, so several close together do not pull
    // it to their side.
    const Vector2 goal = (low + high) / 2.0f + m_offset;
    t.SetPosition(Vector3(Vector2::Lerp(t.position2D(), goal, blend), t.position().z));
    camera->SetOrthographicSize(Lerp(camera->orthographicSize(), size, blend));
}

}  // namespace qw
