#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Logger.h"

namespace qw {

namespace {

// The point size whose line height is closest to `pixels`; faces differ in
// how tall a line is for a given point size.
int PointSizeFor(const std::string& face, float pixels) {
    constexpr int kProbe = 100;
    float perPoint = 1.0f;
    if (TTF_Font* probe = Fonts::Get(face, kProbe)) {
        perPoint = static_cast<float>(TTF_FontHeight(probe)) / kProbe;
    }
    return std::clamp(static_cast<int>(std::lround(pixels / perPoint)), 1, TextRenderer::s_maxPointSize);
}

int WrapAlignFor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

void TextRenderer::Prepare(const RenderView& view) {
    if (m_text.empty()) {
        m_texture.reset();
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
    m_texture.reset();
    TTF_Font* font = Fonts::Get(m_font, pointSize);
    if (font == nullptr) {
        return;  // Fonts logged why
    }
    TTF_SetFontWrappedAlign(font, WrapAlignFor(m_alignment));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    SDL_Surface* rgba = glyphs != nullptr ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba == nullptr) {
        Logger::LogError("Text \"" + m_text + "\": " + (glyphs == nullptr ? TTF_GetError() : SDL_GetError()));
        SDL_FreeSurface(glyphs);
        return;
    }
    PixelBuffer pixels(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * pixels.pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, pixels.pitch());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(glyphs);

    m_lineHeightPixels = static_cast<float>(TTF_FontHeight(font));
    m_texture = Texture::Create(std::move(pixels), "text " + m_text);
    ++m_renderCount;
}

Vector2 TextRenderer::size() const {
    if (m_texture == nullptr || m_lineHeightPixels <= 0.0f) {
        return {};
    }
    const float unitsPerPixel = m_height / m_lineHeightPixels;
    return {m_texture->width() * unitsPerPixel, m_texture->height() * unitsPerPixel};
}

Rect TextRenderer::LocalRect() const {
    const Vector2 s = size();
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
