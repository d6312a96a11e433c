#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/TriangleFiller.h"

namespace qw::test {

// Plain 32-bit surfaces for comparing our fillers with SDL's own pixel by pixel.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline Surface MakeSurface(int w, int h, Uint32 format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

inline uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch)[x];
}

inline SDL_BlendMode SdlBlend(TriangleFiller::Blend blend) {
    switch (blend) {
        case TriangleFiller::Blend::None:
            return SDL_BLENDMODE_NONE;
        case TriangleFiller::Blend::Blend:
            return SDL_BLENDMODE_BLEND;
        case TriangleFiller::Blend::Add:
            return SDL_BLENDMODE_ADD;
    }
    return SDL_BLENDMODE_NONE;
}

// `out` cut into bands at `seams` (rows), each band a surface of its own rows
// as the raster bands have them; `draw(band, top)` fills one band.
template <typename Draw>
void ForEachBand(SDL_Surface* out, const std::vector<int>& seams, Draw draw) {
    int top = 0;
    std::vector<int> bottoms = seams;
    bottoms.push_back(out->h);
    for (const int bottom : bottoms) {
        Surface band(SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(out->pixels) + top * out->pitch, out->w,
                                                        bottom - top, 32, out->pitch, out->format->format));
        draw(band.get(), top);
        top = bottom;
    }
}

}  // namespace qw::test
