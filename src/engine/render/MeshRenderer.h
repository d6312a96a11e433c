#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderVertex.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qw {

// Triangles in the object's local space with per-vertex colours and
// texture coordinates (coordinates past 0..1 repeat on a repeating texture).
class MeshRenderer : public Renderer {
public:
    // Missing uvs read as (0, 0), missing colours as white.
    void SetMesh(std::vector<Vector2> vertices, std::vector<int> indices, std::vector<Vector2> uvs = {},
                 std::vector<Color> colors = {});
    const std::vector<Vector2>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<Vector2>& uvs() const { return m_uvs; }
    const std::vector<Color>& colors() const { return m_colors; }

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    // Whether the edges are smoothed (while the draw list smooths); off for a
    // shape whose outline, drawn over its edge, smooths it instead.
    bool smoothEdges() const { return m_smoothEdges; }
    void SetSmoothEdges(bool smooth) { m_smoothEdges = smooth; }

    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    bool m_smoothEdges = true;
    std::vector<Vector2> m_vertices;
    std::vector<int> m_indices;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<RenderVertex> m_drawVertices;
    std::optional<Rect> m_localBounds;
    std::shared_ptr<Texture> m_texture;
};

}  // namespace qw
