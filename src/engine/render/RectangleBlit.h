#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/render/TriangleFiller.h"

namespace qw {

// Draws an upright textured rectangle straight into a 32-bit RGB surface,
// touching the same pixels with the same values as SDL's software renderer
// does when it takes two triangles as a rectangle and copies the texture:
// the source rectangle truncated from the texture coordinates, the target
// truncated from the corners, SDL's nearest sampling when the two sizes
// differ, and the rounding of whichever blitter SDL picks for the copy.
class RectangleBlit {
public:
    using Blend = TriangleFiller::Blend;
    using Texels = TriangleFiller::Texels;

    // Whether Begin takes the rectangle between these corners: SDL fills one
    // whose source is thinner than a texel with the plain colour, flips a
    // reversed one and skips an empty one.
    static bool Takes(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight, const Texels& texels);
    // Sets up the copy of `texels` between the corners SDL takes as the
    // rectangle's top left and bottom right (their colour modulates it), as
    // a software renderer whose viewport starts `viewportY` rows down would.
    // False when it does not take it (Takes), leaving it to SDL; drawn()
    // then says nothing. `texels` and the surface must outlive the
    // drawing.
    bool Begin(SDL_Surface* surface, int viewportY, const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight,
               const Texels& texels, Blend blend);
    // The pixels it may touch, clipped to the surface (empty: none).
    const SDL_Rect& drawn() const { return m_drawn; }
    // Draws columns [from, to) of `row`, all within drawn().
    void Draw(int row, int from, int to) const;

private:
    // SDL's source rectangle for the corners, before any check.
    static SDL_Rect SourceOf(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight, const Texels& texels);
    static SDL_Rect TargetOf(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight, int viewportY);

    // How each pixel is made from its texel, as the blitter SDL picks does.
    enum class Mix { Copy, AlphaBlend, Modulated };

    SDL_Surface* m_surface = nullptr;
    const Texels* m_texels = nullptr;
    Blend m_blend = Blend::None;
    Mix m_mix = Mix::Copy;
    SDL_Color m_mod{255, 255, 255, 255};
    SDL_Rect m_source{};
    SDL_Rect m_target{};  // whole, before clipping
    SDL_Rect m_drawn{};
    bool m_scaled = false;
    uint32_t m_stepX = 0, m_stepY = 0;  // 16.16 source texels per target pixel
};

}  // namespace qw
