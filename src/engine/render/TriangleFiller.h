#pragma once

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace qw {

// Fills one triangle straight into a 32-bit RGB surface, touching the same
// pixels with the same values as SDL's software renderer does for a
// triangle it does not take as part of a rectangle: the same fixed-point
// corners, edge rules and integer sums for colours and texture coordinates,
// the same modulation and blending arithmetic. Each row's span is found from
// the edges directly, and the per-pixel divisions are replaced by exact
// stepping of quotient and remainder.
class TriangleFiller {
public:
    // Texels of a texture, as SDL's software renderer would hold them.
    struct Texels {
        const uint8_t* pixels = nullptr;
        int pitch = 0;  // bytes
        int width = 0;
        int height = 0;
        // SDL_PIXELFORMAT_RGBA32 (with alpha) or the target's own format.
        bool rgba = false;
    };
    enum class Blend { None, Blend, Add };

    // A half-pixel fixed-point corner, as SDL keeps them.
    struct Corner {
        int x;
        int y;
    };

    // Whether `surface` is one this can fill (SDL_PIXELFORMAT_RGB888, unlocked).
    static bool Fits(const SDL_Surface* surface);
    // Draws a triangle with `texels` (nullptr: none) into `surface`, clipped
    // to its clip rectangle, as a software renderer whose viewport starts
    // `viewportY` rows down would with that blend mode.
    static void Fill(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                     const Texels* texels, Blend blend);

    // The same in parts, so that a caller may draw only some of each row:
    // Begin (false: no pixel to draw), then for rows firstRow() to endRow(),
    // Span(row) gives the columns [first, second) the triangle covers and
    // Draw(row, from, to) draws columns within them. `texels` and the
    // surface must outlive the drawing.
    bool Begin(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
               const Texels* texels, Blend blend);
    int firstRow() const { return m_rect.y; }
    int endRow() const { return m_rect.y + m_rect.h; }
    // The columns of the rows' spans lie within these.
    int firstColumn() const { return m_rect.x; }
    int endColumn() const { return m_rect.x + m_rect.w; }
    // Whether it draws one colour over what was there (untextured, unshaded,
    // opaque), and that colour as a pixel of the surface.
    bool flat() const { return m_texels == nullptr && m_uniform && m_blend == Blend::None; }
    uint32_t flatPixel() const { return uint32_t{m_first.r} << 16 | uint32_t{m_first.g} << 8 | m_first.b; }
    std::pair<int, int> Span(int row) const;
    // Span(row) for every row from firstRow() to endRow(), into `out`, found
    // by stepping each edge's bound down the rows rather than dividing.
    void Spans(std::vector<std::pair<int, int>>& out) const;
    void Draw(int row, int from, int to) const;

    // How a value SDL finds as (w0 * c0 + w1 * c1 + w2 * c2) / area at each
    // pixel is kept: its sum at the rectangle's first pixel and its steps
    // along and down, the step along split into whole areas and the rest.
    struct Step {
        int q = 0;
        int r = 0;
    };
    struct Plane {
        int64_t row = 0;
        int64_t along = 0;
        int64_t down = 0;
        Step step;
    };

private:
    SDL_Surface* m_surface = nullptr;
    const Texels* m_texels = nullptr;
    Blend m_blend = Blend::None;
    SDL_Rect m_rect{};
    int m_area = 0;
    int m_stepX[3] = {}, m_stepY[3] = {}, m_row[3] = {}, m_bias[3] = {};
    SDL_Color m_first{};
    bool m_uniform = true;
    bool m_copy = false;
    bool m_modulateColour = false;
    bool m_modulateAlpha = false;
    Plane m_colour[4];
    Plane m_texU, m_texV;
};

}  // namespace qw
