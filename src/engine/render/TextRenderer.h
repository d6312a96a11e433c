#pragma once

#include <memory>
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"

namespace qw {

// Text placed in the world (or on the overlay), `height` world units (pixels
// on the overlay) per line, centred vertically on the object and aligned
// horizontally on it. The glyphs are rasterised white at the view's pixel
// size (TextRaster: the face, then its fallbacks for what it lacks) and
// tinted by the colour, so only a change of text, face, alignment or pixel
// size renders them again.
class TextRenderer : public Renderer {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& font() const { return m_font; }
    void SetFont(std::string face) { m_font = std::move(face); }
    float height() const { return m_height; }
    void SetHeight(float lineHeight) { m_height = lineHeight; }
    TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }

    // How often the glyphs have been rasterised.
    int renderCount() const { return m_renderCount; }
    // The rendered block's size in world units (pixels on the overlay).
    Vector2 size() const;

    static constexpr int s_maxPointSize = 256;

    void Prepare(const RenderView& view) override;
    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    Rect LocalRect() const;
    void Rasterise(int pointSize);

    std::string m_text;
    std::string m_font = Fonts::s_defaultFace;
    float m_height = 1.0f;
    TextAlignment m_alignment = TextAlignment::Center;

    std::shared_ptr<Texture> m_texture;
    std::string m_renderedText;
    std::string m_renderedFont;
    int m_renderedPoint = 0;
    TextAlignment m_renderedAlignment = TextAlignment::Center;
    float m_lineHeightPixels = 0.0f;
    int m_renderCount = 0;
};

}  // namespace qw
