/*
 * Cuts a target surface into bands, giving each a surface over the target's own rows and a
 * software renderer, and tears them down again. No pixels are copied, so whatever a band draws
 * appears directly in the target.
 */
#include "engine/render/RasterBands.h"

#include <algorithm>
#include <string>

#include "engine/Logger.h"

namespace qw {

std::unique_ptr<RasterBands> RasterBands::Create(SDL_Surface* target, int bands, int threads) {
    const int count = std::clamp(bands, 1, std::max(1, target->h));
    std::unique_ptr<RasterBands> result(new RasterBands(std::max(1, threads)));
    for (int i = 0; i < count; ++i) {
        Band band;
        // Multiplying before dividing leaves no gap or overlap: 10 rows in 3 bands give 0-3, 3-6
        // and 6-10.
        band.top = target->h * i / count;
        band.bottom = target->h * (i + 1) / count;
        band.surface = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(target->pixels) +
                                                              static_cast<size_t>(band.top) * target->pitch,
                                                          target->w, band.bottom - band.top, target->format->BitsPerPixel,
                                                          target->pitch, target->format->format);
        if (band.surface != nullptr) {
            band.renderer = SDL_CreateSoftwareRenderer(band.surface);
        }
        // The viewport may begin above the band: SDL adds its offset after
        // rounding vertices to pixels, and clips to the band's own rows.
        const SDL_Rect viewport{0, -band.top, target->w, target->h};
        // A failed surface leaves the renderer null, so this one test covers all three steps.
        if (band.renderer == nullptr || SDL_RenderSetViewport(band.renderer, &viewport) != 0) {
            Logger::LogError(std::string("Render bands: ") + SDL_GetError());
            if (band.renderer != nullptr) {
                SDL_DestroyRenderer(band.renderer);
            }
            SDL_FreeSurface(band.surface);
            // This band is not in the list yet, so it was freed by hand; the destructor of
            // `result` frees the earlier ones.
            return nullptr;
        }
        band.alive = std::make_shared<char>();
        result->m_bands.push_back(std::move(band));
    }
    return result;
}

RasterBands::~RasterBands() {
    for (Band& band : m_bands) {
        // Expires before the renderer goes, so a holder checking it does not see a destroyed
        // renderer as live.
        band.alive.reset();
        SDL_DestroyRenderer(band.renderer);
        SDL_FreeSurface(band.surface);
    }
}

}  // namespace qw
