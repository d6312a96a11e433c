#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qw {

// A texture on a rectangle `size` world units large (pixels on the
// overlay), placed so that `pivot` (0..1 across the rectangle, 0.5 = centre)
// sits on the object. Without a texture the rectangle is filled with the colour.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    bool flipX() const { return m_flipX; }
    bool flipY() const { return m_flipY; }
    void SetFlip(bool flipX, bool flipY) { m_flipX = flipX; m_flipY = flipY; }

    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    Rect LocalRect() const;

    std::shared_ptr<Texture> m_texture;
    Vector2 m_size{1.0f, 1.0f};
    Vector2 m_pivot{0.5f, 0.5f};
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace qw
