#pragma once

#include <vector>

#include "engine/render/StrokeRenderer.h"

namespace qw {

// A stroked polyline (outlines, rails, aiming lines); width and colour run
// from start to end along its length.
class LineRenderer : public StrokeRenderer {
public:
    LineRenderer();

    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points) { m_points = std::move(points); }
    // Points in world space instead of the object's local space.
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    std::vector<Vector2> WorldPoints() const;

    std::vector<Vector2> m_points;
    bool m_useWorldSpace = false;
    bool m_loop = false;
};

}  // namespace qw
