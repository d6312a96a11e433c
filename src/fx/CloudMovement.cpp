/*
 * Moves a group's children at constant speeds drawn once in Start. The cloud list and the speed
 * list share an index, and m_count is fixed there, so children added later do not drift.
 */
#include "fx/CloudMovement.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/RandomStream.h"
#include "engine/Time.h"

namespace qw {

namespace {

// A range's ends may come in either order.
float Wrapped(float v, Vector2 range) {
    const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    if (v > hi) {
        // Wrapping snaps to the far end and drops the overshoot: 1003 in -1000..1000 becomes
        // -1000.
        return lo;
    }
    if (v < lo) {
        return hi;
    }
    return v;
}

}  // namespace

void CloudMovement::Start() {
    // Has to live until the loop is done, since the draws below come from Randomness while it
    // exists.
    std::optional<RandomStream::Use> use;
    if (Randomness) {
        use.emplace(*Randomness);
    }
    for (GameObject* cloud : transform().children()) {
        m_clouds.push_back(cloud->ref());
        m_movement.emplace_back(Random::Range(XSpeed.x, XSpeed.y), Random::Range(YSpeed.x, YSpeed.y), 0.0f);
    }
    m_count = static_cast<int>(m_clouds.size());
}

void CloudMovement::Update() {
    const float dt = Time::deltaTime();
    for (int i = 0; i < m_count; ++i) {
        GameObject* cloud = m_clouds[static_cast<size_t>(i)].get();
        if (cloud == nullptr) {
            continue;
        }
        Transform& t = cloud->transform();
        const Vector3& v = m_movement[static_cast<size_t>(i)];
        Vector3 p = t.position();
        p = {p.x + v.x * dt, p.y + v.y * dt, p.z + v.z * dt};
        p.x = Wrapped(p.x, XPositionRange);
        p.y = Wrapped(p.y, YPositionRange);
        t.SetPosition(p);
    }
}

}  // namespace qw
