/*
 * Bakes positions, colours and texture coordinates into render vertices once, in SetMesh, so that
 * Draw only passes them on with the transform from local space to the screen. SetMesh also caches
 * the local box that Bounds maps to the world.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"

namespace qw {

void MeshRenderer::SetMesh(std::vector<Vector2> vertices, std::vector<int> indices, std::vector<Vector2> uvs,
                           std::vector<Color> colors) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_uvs = std::move(uvs);
    m_colors = std::move(colors);
    m_drawVertices.resize(m_vertices.size());
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        // Colours and uvs may be shorter than the vertices: the remainder get white and a default
        // uv, and surplus entries are ignored.
        m_drawVertices[i] = {m_vertices[i], i < m_colors.size() ? m_colors[i] : Color::White(),
                             i < m_uvs.size() ? m_uvs[i] : Vector2{}};
    }
    m_localBounds = BoundsOf(m_vertices, 0.0f);
}

std::optional<Rect> MeshRenderer::Bounds() const {
    if (m_indices.empty() || !m_localBounds) {
        return std::nullopt;
    }
    // The local box's corners, carried to the world, hold every vertex.
    return WorldBoundsOf(*m_localBounds);
}

void MeshRenderer::Draw(DrawList& list, const RenderView& view) const {
    if (m_smoothEdges) {
        list.AddSmoothed(m_texture, m_drawVertices, m_indices, view.toScreen * LocalToWorld(), color());
    } else {
        list.Add(m_texture, m_drawVertices, m_indices, view.toScreen * LocalToWorld(), color());
    }
}

}  // namespace qw
