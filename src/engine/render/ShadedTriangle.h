#pragma once

#include <SDL.h>

namespace qw {

// Fills an opaque triangle whose corners differ in colour straight into a
// 32-bit surface, touching the same pixels with the same colours as SDL's
// software renderer (the same fixed-point corners, edge rules and integer
// sums), but with each pixel's four divisions replaced by exact stepping of
// quotient and remainder, which is cheaper.
class ShadedTriangle {
public:
    // Whether `surface` is one this can fill (32 bits a pixel, no palette).
    static bool Fits(const SDL_Surface* surface);
    // Draws into `surface` clipped to its clip rectangle, as a software
    // renderer whose viewport starts `viewportY` rows down would.
    static void Fill(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
};

}  // namespace qw
