/*
 * Keeps a texture of the rendered text and draws it as a quad. Prepare works out the point size
 * for the view and calls Rasterise when the text, face, size or alignment differs from the last
 * attempt. Draw, Bounds and size() then rely on that texture, and without one they give nothing.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/TextRaster.h"

namespace qw {

namespace {

// The point size whose line height is closest to `pixels`; faces differ in
// how tall a line is for a given point size.
int PointSizeFor(const std::string& face, float pixels) {
    // Measures the face at 100 points: a height of 120 pixels gives 1.2 pixels per point, so 36
    // pixels need 30 points. If the face cannot be opened, one pixel per point is assumed.
    constexpr int kProbe = 100;
    float perPoint = 1.0f;
    if (TTF_Font* probe = Fonts::Get(face, kProbe)) {
        perPoint = static_cast<float>(TTF_FontHeight(probe)) / kProbe;
    }
    return std::clamp(static_cast<int>(std::lround(pixels / perPoint)), 1, TextRenderer::s_maxPointSize);
}

}  // namespace

void TextRenderer::Prepare(const RenderView& view) {
    if (m_text.empty()) {
        m_texture.reset();
        // Forgetting the rendered text matters when the same text comes back: it would otherwise
        // match the last attempt and stay without a texture.
        m_renderedText.clear();
        return;
    }
    const int point = PointSizeFor(m_font, m_height * std::fabs(transform().lossyScale().y) * view.pixelsPerUnit);
    if (m_text == m_renderedText && m_font == m_renderedFont && point == m_renderedPoint &&
        m_alignment == m_renderedAlignment) {
        return;
    }
    // Remember the attempt even if it fails, so a broken face is not retried every frame.
    m_renderedText = m_text;
    m_renderedFont = m_font;
    m_renderedPoint = point;
    m_renderedAlignment = m_alignment;
    Rasterise(point);
}

void TextRenderer::Rasterise(int pointSize) {
    // Dropped first, so a failed render shows nothing instead of the old text.
    m_texture.reset();
    TextRaster::Block block = TextRaster::Render(m_text, m_font, pointSize, m_alignment);
    if (block.pixels.empty()) {
        return;  // TextRaster logged why
    }
    m_lineHeightPixels = block.lineHeight;
    m_texture = Texture::Create(std::move(block.pixels), "text " + m_text);
    ++m_renderCount;
}

Vector2 TextRenderer::size() const {
    if (m_texture == nullptr || m_lineHeightPixels <= 0.0f) {
        return {};
    }
    // One line of the main face spans m_height units. With m_height 0.5 and a 25 pixel line, a 100
    // x 50 texture measures 2 x 1.
    const float unitsPerPixel = m_height / m_lineHeightPixels;
    return {m_texture->width() * unitsPerPixel, m_texture->height() * unitsPerPixel};
}

Rect TextRenderer::LocalRect() const {
    const Vector2 s = size();
    // The object's position is the anchor: a block 4 wide covers 0 to 4, -4 to 0 or -2 to 2.
    const float left = m_alignment == TextAlignment::Left ? 0.0f : (m_alignment == TextAlignment::Right ? -s.x : -s.x * 0.5f);
    return {left, -s.y * 0.5f, s.x, s.y};
}

std::optional<Rect> TextRenderer::Bounds() const {
    if (m_texture == nullptr) {
        return std::nullopt;
    }
    return WorldBoundsOf(LocalRect());
}

void TextRenderer::Draw(DrawList& list, const RenderView& view) const {
    if (m_texture != nullptr) {
        DrawQuad(list, view, m_texture, LocalRect());
    }
}

}  // namespace qw
