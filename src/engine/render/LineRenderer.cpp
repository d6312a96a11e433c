/*
 * Carries the line's points to world space and hands DrawStroke one stroke point for each, its
 * width and colour interpolated by distance travelled. Bounds and Draw share WorldPoints, and both
 * yield nothing for fewer than two points.
 */
#include "engine/render/LineRenderer.h"

namespace qw {

LineRenderer::LineRenderer() : StrokeRenderer(0.1f, 0.1f, Color::White(), Color::White()) {}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    if (m_useWorldSpace) {
        return m_points;
    }
    const Affine2 toWorld = LocalToWorld();
    std::vector<Vector2> out;
    out.reserve(m_points.size());
    for (const Vector2& p : m_points) {
        out.push_back(toWorld.Apply(p));
    }
    return out;
}

std::optional<Rect> LineRenderer::Bounds() const {
    if (m_points.size() < 2) {
        return std::nullopt;
    }
    return BoundsOf(WorldPoints(), Reach());
}

void LineRenderer::Draw(DrawList& list, const RenderView& view) const {
    const std::vector<Vector2> world = WorldPoints();
    if (world.size() < 2) {
        return;
    }
    // Width and colour follow the length travelled, the closing edge included.
    std::vector<float> along(world.size(), 0.0f);
    for (size_t i = 1; i < world.size(); ++i) {
        along[i] = along[i - 1] + Vector2::Distance(world[i - 1], world[i]);
    }
    // A closed unit square has distances 0, 1, 2, 3 and a total of 4, so its last point gets t =
    // 0.75; left open, it would get 1.
    const float total = along.back() + (m_loop ? Vector2::Distance(world.back(), world.front()) : 0.0f);
    std::vector<StrokeBuilder::Point> stroke(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        // When the points all coincide the total is 0, and t stays 0 instead of dividing by it.
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        stroke[i] = {world[i], Lerp(startWidth(), endWidth(), t), Color::Lerp(startColor(), endColor(), t)};
    }
    DrawStroke(list, view, stroke, m_loop);
}

}  // namespace qw
