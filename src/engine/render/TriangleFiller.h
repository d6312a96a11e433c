#pragma once

#include <SDL.h>

#include <cstdint>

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

    // Whether `surface` is one this can fill (SDL_PIXELFORMAT_RGB888, unlocked).
    static bool Fits(const SDL_Surface* surface);
    // Draws a triangle with `texels` (nullptr: none) into `surface`, clipped
    // to its clip rectangle, as a software renderer whose viewport starts
    // `viewportY` rows down would with that blend mode.
    static void Fill(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                     const Texels* texels, Blend blend);
};

}  // namespace qw
