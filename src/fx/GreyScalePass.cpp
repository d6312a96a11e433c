/*
 * Blends a finished frame towards grey in whole-number arithmetic. The calls narrow down to
 * Desaturate: a target with a surface is changed in place, and one without goes through its
 * renderer, where the frame is read back, converted and copied over itself. The texture and pixel
 * buffer are kept between frames and remade or resized as the output changes.
 */
#include "fx/GreyScalePass.h"

#include <algorithm>
#include <string>

#include "engine/Logger.h"
#include "engine/Math.h"
#include "engine/render/RenderTarget.h"

namespace qw {

namespace {

// Rec. 601 luma weights in 1/256ths.
constexpr Uint32 kRed = 77, kGreen = 150, kBlue = 29;

// keep and blend256 add up to 256, as do the three weights, so the shifts by 8 leave results
// within 0..255. Bits outside the colour masks, such as alpha, stay. At blend256 = 128, (200, 100,
// 50) has luma 31850 >> 8 = 124 and becomes (162, 112, 87). blend256 must not exceed 256, or keep
// wraps round.
void Desaturate(Uint32* pixels, size_t count, const SDL_PixelFormat& f, Uint32 blend256) {
    const Uint32 keep = 256 - blend256;
    for (size_t i = 0; i < count; ++i) {
        const Uint32 p = pixels[i];
        const Uint32 r = (p & f.Rmask) >> f.Rshift;
        const Uint32 g = (p & f.Gmask) >> f.Gshift;
        const Uint32 b = (p & f.Bmask) >> f.Bshift;
        const Uint32 y = (r * kRed + g * kGreen + b * kBlue) >> 8;
        const Uint32 mixY = y * blend256;
        pixels[i] = (p & ~(f.Rmask | f.Gmask | f.Bmask)) | (((r * keep + mixY) >> 8) << f.Rshift) |
                    (((g * keep + mixY) >> 8) << f.Gshift) | (((b * keep + mixY) >> 8) << f.Bshift);
    }
}

// Rounds to the nearest step: 0.5 gives 128 and 1 gives 256, while a blend below about 0.002 gives
// 0 and counts as no effect.
Uint32 Blend256(float blend) { return static_cast<Uint32>(Clamp01(blend) * 256.0f + 0.5f); }

}  // namespace

GreyScalePass::~GreyScalePass() {
    if (m_texture != nullptr) {
        SDL_DestroyTexture(m_texture);
    }
}

bool GreyScalePass::Apply(SDL_Surface& surface, float blend) {
    // 8 bits a channel in a 32-bit word: what every target the game makes uses.
    const SDL_PixelFormat& f = *surface.format;
    if (f.BytesPerPixel != 4 || f.Rloss != 0 || f.Gloss != 0 || f.Bloss != 0) {
        return false;
    }
    const Uint32 amount = Blend256(blend);
    if (amount == 0) {
        return true;
    }
    if (SDL_LockSurface(&surface) != 0) {
        return false;
    }
    for (int y = 0; y < surface.h; ++y) {
        // pitch counts bytes and may include padding, so rows are stepped as bytes before the
        // cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + static_cast<size_t>(y) * surface.pitch);
        Desaturate(row, static_cast<size_t>(surface.w), f, amount);
    }
    SDL_UnlockSurface(&surface);
    return true;
}

bool GreyScalePass::Apply(RenderTarget& target, float blend) {
    if (Blend256(blend) == 0) {
        return true;
    }
    if (SDL_Surface* surface = target.surface()) {
        return Apply(*surface, blend);
    }
    return Apply(target.renderer(), blend);
}

bool GreyScalePass::Apply(SDL_Renderer* renderer, float blend) {
    const Uint32 amount = Blend256(blend);
    if (amount == 0) {
        return true;
    }
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Logger::LogError(std::string("GreyScalePass: no output size: ") + SDL_GetError());
        return false;
    }
    // A texture belongs to the renderer that made it and has a fixed size, so a change of either
    // needs a new one. After a failed creation m_texture is null and the next call tries again.
    if (m_texture == nullptr || m_textureOwner != renderer || m_width != width || m_height != height) {
        if (m_texture != nullptr) {
            SDL_DestroyTexture(m_texture);
        }
        m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        m_textureOwner = renderer;
        m_width = width;
        m_height = height;
        if (m_texture == nullptr) {
            Logger::LogError(std::string("GreyScalePass: no texture: ") + SDL_GetError());
            return false;
        }
        // The copy has to replace the frame; blending by alpha could let the old colours show
        // through.
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    }
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const int pitch = width * static_cast<int>(sizeof(Uint32));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_pixels.data(), pitch) != 0) {
        Logger::LogError(std::string("GreyScalePass: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The pixels were read back in this format, so its masks tell Desaturate where the channels
    // lie.
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    if (format == nullptr) {
        Logger::LogError(std::string("GreyScalePass: no pixel format: ") + SDL_GetError());
        return false;
    }
    Desaturate(m_pixels.data(), m_pixels.size(), *format, amount);
    SDL_FreeFormat(format);
    if (SDL_UpdateTexture(m_texture, nullptr, m_pixels.data(), pitch) != 0 ||
        SDL_RenderCopy(renderer, m_texture, nullptr, nullptr) != 0) {
        Logger::LogError(std::string("GreyScalePass: cannot draw the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace qw
