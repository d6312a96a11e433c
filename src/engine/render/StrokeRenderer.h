#pragma once

#include <memory>
#include <span>

#include "engine/render/Renderer.h"
#include "engine/render/StrokeBuilder.h"
#include "engine/render/Texture.h"

namespace qw {

// What line and trail renderers share: a stroke with width and colour from
// start to end, optionally textured with `textureScale` repeats per unit of
// length (a dotted line is a textured strip).
class StrokeRenderer : public Renderer {
public:
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void SetWidth(float start, float end) { m_startWidth = start; m_endWidth = end; }
    void SetWidth(float width) { SetWidth(width, width); }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetColors(Color start, Color end) { m_startColor = start; m_endColor = end; }

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    float textureScale() const { return m_textureScale; }
    void SetTextureScale(float repeatsPerUnit) { m_textureScale = repeatsPerUnit; }

protected:
    StrokeRenderer(float startWidth, float endWidth, Color startColor, Color endColor);
    // How far the stroke may reach past its points.
    float Reach() const;
    void DrawStroke(DrawList& list, const RenderView& view, std::span<const StrokeBuilder::Point> stroke, bool loop) const;

private:
    float m_startWidth;
    float m_endWidth;
    Color m_startColor;
    Color m_endColor;
    std::shared_ptr<Texture> m_texture;
    float m_textureScale = 1.0f;
};

}  // namespace qw
