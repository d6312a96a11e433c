/*
 * Places a sprite's rectangle around its pivot, for bounds and drawing alike.
 */
#include "engine/render/SpriteRenderer.h"

namespace qw {

Rect SpriteRenderer::LocalRect() const {
    // Size 4 by 2 with pivot (0.5, 0) starts at (-2, 0).
    return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
}

std::optional<Rect> SpriteRenderer::Bounds() const { return WorldBoundsOf(LocalRect()); }

void SpriteRenderer::Draw(DrawList& list, const RenderView& view) const {
    DrawQuad(list, view, m_texture, LocalRect(), m_flipX, m_flipY);
}

}  // namespace qw
