/*
 * Keeps a list of enabled camera zones and works out how strongly a zone draws the camera towards
 * its focus point. Influence measures the watched point with Depth, reports crossings of the
 * border, eases the stored pull and blends the goal by it. The list holds raw pointers, so a zone
 * has to leave it on disable and on destroy.
 */
#include "input/CameraTriggerInfluence.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace qw {

void CameraTriggerInfluence::OnEnable() {
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end()) {
        s_enabled.push_back(this);
    }
}

void CameraTriggerInfluence::OnDisable() { Unregister(); }

void CameraTriggerInfluence::OnDestroy() { Unregister(); }

void CameraTriggerInfluence::Unregister() { std::erase(s_enabled, this); }

float CameraTriggerInfluence::Depth(Vector2 point) const {
    const Vector2 centre = transform().position2D();
    const Vector2 half = transform().lossyScale() * 0.5f;
    const Vector2 d = point - centre;
    float reach = 0.0f;  // 0 at the centre, 1 at the border
    if (Shape == TriggerShape::Circle) {
        const float radius = std::fabs(half.x);
        reach = radius > 0.0f ? d.Magnitude() / radius : 2.0f;
    } else {
        const float hx = std::fabs(half.x), hy = std::fabs(half.y);
        reach = hx > 0.0f && hy > 0.0f ? std::max(std::fabs(d.x) / hx, std::fabs(d.y) / hy) : 2.0f;
    }
    if (reach > 1.0f) {
        return -1.0f;
    }
    // With an exclusive share of 0.25 the band is 0.75: halfway out gives 0.5 / 0.75 = 0.67, and a
    // reach of 0.25 or less gives 1. A share of 1 leaves no band, so the whole zone pulls fully.
    const float band = 1.0f - ExclusiveInfluencePercentage;
    return band > 0.0f ? Clamp01((1.0f - reach) / band) : 1.0f;
}

Vector2 CameraTriggerInfluence::Influence(Vector2 goal, Vector2 targetsMidPoint, float dt) {
    float depth = -1.0f;
    if (!WatchTarget) {
        depth = Depth(targetsMidPoint);
    } else if (GameObject* watched = Target.get(); watched != nullptr && !watched->isDestroyed()) {
        depth = Depth(watched->transform().position2D());
    }
    const bool inside = depth >= 0.0f;
    if (inside != m_inside) {
        m_inside = inside;
        const auto& notify = inside ? OnEnteredTrigger : OnExitedTrigger;
        if (notify) {
            notify();
        }
    }
    const float share = std::max(depth, 0.0f);
    // The exponential step keeps the easing independent of frame length; the floor on
    // InfluenceSmoothness avoids a division by zero.
    m_pull += (share - m_pull) * (1.0f - std::exp(-dt / std::max(InfluenceSmoothness, 1e-3f)));
    GameObject* focus = FocusPoint.get();
    if (focus == nullptr || focus->isDestroyed()) {
        return goal;
    }
    return Vector2::Lerp(goal, focus->transform().position2D(), m_pull);
}

}  // namespace qw
