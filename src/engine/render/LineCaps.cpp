/*
 * Draws a fan of triangles over each end of an open line, reading the line's points, widths and
 * colours afresh on each call. Awake looks up the line; without one, Ends fails and there are
 * neither bounds nor caps. Bounds and Draw both go through Ends, so they agree on when caps exist
 * and work in world units.
 */
#include "engine/render/LineCaps.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderVertex.h"

namespace qw {

void LineCaps::Awake() { m_line = RefTo(gameObject().GetComponent<LineRenderer>()); }

bool LineCaps::Ends(End& start, End& end) const {
    const LineRenderer* line = m_line.get();
    if (line == nullptr || !line->visible() || line->loop() || line->points().size() < 2) {
        return false;
    }
    const std::vector<Vector2>& points = line->points();
    const Affine2 toWorld = line->useWorldSpace() ? Affine2() : LocalToWorld();
    start = {toWorld.Apply(points.front()), toWorld.Apply(points[1]), line->startWidth(), line->startColor()};
    end = {toWorld.Apply(points.back()), toWorld.Apply(points[points.size() - 2]), line->endWidth(), line->endColor()};
    return true;
}

std::optional<Rect> LineCaps::Bounds() const {
    End start;
    End end;
    if (!Ends(start, end)) {
        return std::nullopt;
    }
    const Vector2 tips[] = {start.tip, end.tip};
    // The larger half width is applied at both tips, so the box may be roomier than the narrower
    // cap needs.
    return BoundsOf(tips, std::max(start.width, end.width) * 0.5f);
}

void LineCaps::Draw(DrawList& list, const RenderView& view) const {
    End ends[2];
    if (!Ends(ends[0], ends[1])) {
        return;
    }
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    const int corners = CapVertices + 2;
    for (const End& e : ends) {
        // A tip lying on its neighbour gives no direction to face, so that end is left without a
        // cap.
        const Vector2 out = (e.tip - e.inner).Normalized();
        if (out == Vector2()) {
            continue;
        }
        const Vector2 side(-out.y, out.x);
        const float radius = e.width * 0.5f;
        const int centre = static_cast<int>(vertices.size());
        vertices.push_back({e.tip, e.color, {}});
        // From one side of the line round the front to the other.
        for (int k = 0; k < corners; ++k) {
            // With CapVertices at 4 there are 6 rim points, 36 degrees apart, running from side
            // through out to the opposite side.
            const float a = kPi * static_cast<float>(k) / static_cast<float>(corners - 1);
            vertices.push_back({e.tip + (side * std::cos(a) + out * std::sin(a)) * radius, e.color, {}});
            if (k > 0) {
                // Rim point k sits at centre + k + 1, so this joins the centre to rim points k - 1
                // and k.
                indices.insert(indices.end(), {centre, centre + k, centre + k + 1});
            }
        }
    }
    list.Add(nullptr, vertices, indices, view.toScreen, color());
}

}  // namespace qw
