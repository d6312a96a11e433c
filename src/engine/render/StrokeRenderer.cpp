/*
 * Has StrokeBuilder turn a stroke's points into triangles and passes them to the draw list with
 * the view's screen transform and the renderer's colour.
 */
#include "engine/render/StrokeRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"

namespace qw {

StrokeRenderer::StrokeRenderer(float startWidth, float endWidth, Color startColor, Color endColor)
    : m_startWidth(startWidth), m_endWidth(endWidth), m_startColor(startColor), m_endColor(endColor) {}

// The longest mitre on the wider end: widths 0.2 and 0.4 give 0.4 * 0.5 * 2 = 0.4.
float StrokeRenderer::Reach() const { return std::max(m_startWidth, m_endWidth) * 0.5f * StrokeBuilder::s_miterLimit; }

void StrokeRenderer::DrawStroke(DrawList& list, const RenderView& view, std::span<const StrokeBuilder::Point> stroke,
                                bool loop) const {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    // Without a texture the scale is 0, which keeps u at 0 along the whole stroke.
    StrokeBuilder::Build(stroke, loop, m_texture != nullptr ? m_textureScale : 0.0f, vertices, indices);
    list.AddSmoothed(m_texture, vertices, indices, view.toScreen, color());
}

}  // namespace qw
