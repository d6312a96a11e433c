/*
 * Picks the half view height for an update from how far the targets lie from the centre. Size
 * measures them, sets a goal and eases towards it. m_fitting outlives the call, so the way back to
 * the base size is eased too once fewer than two targets are left.
 */
#include "input/CameraZoomToFit.h"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

// Returns to the screen size count as done this close to it.
constexpr float kSettled = 0.01f;

}  // namespace

float CameraZoomToFit::Size(const std::vector<CameraTarget>& targets, Vector2 centre, float baseSize,
                            float currentSize, float aspect, float dt) {
    if (!Enabled) {
        m_fitting = false;
        return baseSize;
    }
    float halfHeight = 0.0f;
    float halfWidth = 0.0f;
    int live = 0;
    for (const CameraTarget& target : targets) {
        const Transform* t = target.TargetTransform();
        if (t == nullptr) {
            continue;
        }
        const Vector2 p = t->position2D() + target.TargetOffset;
        halfHeight = std::max(halfHeight, std::fabs(p.y - centre.y));
        halfWidth = std::max(halfWidth, std::fabs(p.x - centre.x));
        ++live;
    }
    float goal = baseSize;
    if (live > 1) {
        m_fitting = true;
        // Width counts as height through the aspect: 16 wide at aspect 1.6 needs 10, which beats a
        // half height of 4, and a margin of 0.15 makes it 11.5.
        goal = Clamp(std::max(halfHeight, halfWidth / std::max(aspect, 1e-3f)) * (1.0f + Margin), MinSize, MaxSize);
    } else if (!m_fitting) {
        return baseSize;
    }
    const float size = currentSize + (goal - currentSize) * (1.0f - std::exp(-dt / Smoothness));
    if (live <= 1 && std::fabs(size - baseSize) < kSettled) {
        m_fitting = false;
        return baseSize;
    }
    return size;
}

}  // namespace qw
