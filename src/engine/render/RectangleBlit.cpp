#include "engine/render/RectangleBlit.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace qw {

namespace {

inline uint32_t Mul255(uint32_t a, uint32_t b) { return a * b / 255; }

// The per-pixel alpha blitter's blend of one channel: the difference scaled
// by alpha over 256, rounded down (a solid texel is copied, a clear one skipped).
inline uint32_t AlphaChannel(uint32_t s, uint32_t d, uint32_t a) {
    const int difference = static_cast<int>(s) - static_cast<int>(d);
    return static_cast<uint32_t>(static_cast<int>(d) + ((difference * static_cast<int>(a)) >> 8));
}

struct Channels {
    uint32_t r, g, b, a;
};

inline Channels Split(uint32_t texel, bool rgba) {
    if (rgba) {
        return {texel & 255u, texel >> 8 & 255u, texel >> 16 & 255u, texel >> 24};
    }
    return {texel >> 16 & 255u, texel >> 8 & 255u, texel & 255u, 255u};
}

}  // namespace

SDL_Rect RectangleBlit::SourceOf(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight, const Texels& texels) {
    const auto texW = static_cast<float>(texels.width), texH = static_cast<float>(texels.height);
    SDL_Rect source{static_cast<int>(topLeft.tex_coord.x * texW), static_cast<int>(topLeft.tex_coord.y * texH), 0, 0};
    source.w = static_cast<int>(bottomRight.tex_coord.x * texW - static_cast<float>(source.x));
    source.h = static_cast<int>(bottomRight.tex_coord.y * texH - static_cast<float>(source.y));
    return source;
}

// The corner and size truncated each, then moved by the viewport.
SDL_Rect RectangleBlit::TargetOf(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight, int viewportY) {
    return {static_cast<int>(topLeft.position.x), static_cast<int>(topLeft.position.y) + viewportY,
            static_cast<int>(bottomRight.position.x - topLeft.position.x),
            static_cast<int>(bottomRight.position.y - topLeft.position.y)};
}

bool RectangleBlit::Takes(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight, const Texels& texels) {
    const SDL_Rect source = SourceOf(topLeft, bottomRight, texels);
    const SDL_Rect target = TargetOf(topLeft, bottomRight, 0);
    return source.x >= 0 && source.y >= 0 && source.w > 0 && source.h > 0 && source.x + source.w <= texels.width &&
           source.y + source.h <= texels.height && target.w > 0 && target.h > 0;
}

bool RectangleBlit::Begin(SDL_Surface* surface, int viewportY, const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight,
                          const Texels& texels, Blend blend) {
    m_surface = surface;
    m_texels = &texels;
    m_blend = blend;
    m_drawn = {};
    if (!Takes(topLeft, bottomRight, texels)) {
        return false;
    }
    m_source = SourceOf(topLeft, bottomRight, texels);
    m_target = TargetOf(topLeft, bottomRight, viewportY);
    m_scaled = m_target.w != m_source.w || m_target.h != m_source.h;
    m_stepX = static_cast<uint32_t>((static_cast<uint64_t>(m_source.w) << 16) / static_cast<uint64_t>(m_target.w));
    m_stepY = static_cast<uint32_t>((static_cast<uint64_t>(m_source.h) << 16) / static_cast<uint64_t>(m_target.h));
    m_mod = topLeft.color;
    const bool modulated = m_mod.r != 255 || m_mod.g != 255 || m_mod.b != 255 || m_mod.a != 255;
    // A stretched copy that reaches past the surface is stretched whole into
    // a scratch surface first and that copied unstretched; one inside it is
    // stretched by the blitter that modulates and blends.
    const bool inside = m_target.x >= 0 && m_target.y >= 0 && m_target.x + m_target.w <= surface->w &&
                        m_target.y + m_target.h <= surface->h;
    if (blend == Blend::None && !texels.rgba && !modulated) {
        m_mix = Mix::Copy;
    } else if (blend == Blend::Blend && !modulated && (!m_scaled || !inside)) {
        m_mix = Mix::AlphaBlend;
    } else {
        m_mix = Mix::Modulated;
    }
    SDL_Rect drawn = m_target;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&drawn, &bounds, &drawn) || !SDL_IntersectRect(&drawn, &surface->clip_rect, &drawn)) {
        drawn = {};
    }
    m_drawn = drawn;
    return true;
}

namespace {

// One texel as it lands: the blitter's colour after modulation (and, when
// blending, premultiplied by its alpha), and how much of the pixel under it stays.
struct Landing {
    uint32_t r = 0, g = 0, b = 0;
    uint32_t keep = 0;  // 255 - alpha
};

// Inlined: a blended texture's texels change almost every pixel.
template <bool Rgba, bool AlphaBlend, RectangleBlit::Blend B>
[[gnu::always_inline]] inline Landing Land(uint32_t texel, SDL_Color mod) {
    Channels s = Split(texel, Rgba);
    if constexpr (!AlphaBlend) {
        // Shadows and faded pictures modulate only alpha; 255 leaves a channel as it is.
        if (mod.r != 255 || mod.g != 255 || mod.b != 255) {
            s.r = Mul255(s.r, mod.r), s.g = Mul255(s.g, mod.g), s.b = Mul255(s.b, mod.b);
        }
        s.a = Mul255(s.a, mod.a);
        if (B != RectangleBlit::Blend::None && s.a < 255) {
            s.r = Mul255(s.r, s.a), s.g = Mul255(s.g, s.a), s.b = Mul255(s.b, s.a);
        }
    }
    return {s.r, s.g, s.b, B == RectangleBlit::Blend::None ? 0u : 255u - s.a};
}

// Columns [from, to) of a row, stepping `position` (16.16 texels) by `step`.
// Stretched copies repeat texels, so each new texel is worked out once.
template <bool Rgba, bool AlphaBlend, RectangleBlit::Blend B>
void BlitRow(uint32_t* pixel, int from, int to, const uint32_t* texel, uint32_t position, uint32_t step,
             SDL_Color mod) {
    uint32_t last = texel[position >> 16];
    Landing l = Land<Rgba, AlphaBlend, B>(last, mod);
    int x = from;
#if defined(__SSE2__)
    if constexpr (!AlphaBlend && B == RectangleBlit::Blend::Blend) {
        while (to - x >= 4) {
            // Stretched across, a texel covers several pixels in a row: whole
            // groups of four on one texel blend one colour.
            if (step < 0x10000u) {
                const uint32_t index = position >> 16;
                const uint32_t left = ((index + 1) << 16) - position;  // to the next texel
                const int64_t same = step == 0 ? to - x : std::min<int64_t>((left - 1) / step + 1, to - x);
                if (const int groups = static_cast<int>(same / 4); groups > 0) {
                    const uint32_t t = texel[index];
                    if (t != last) {
                        last = t;
                        l = Land<Rgba, AlphaBlend, B>(t, mod);
                    }
                    if (l.keep != 255) {
                        PixelBlend::OverFourRun(pixel + x, groups, l.r << 16 | l.g << 8 | l.b, l.keep);
                    }
                    x += 4 * groups;
                    position += static_cast<uint32_t>(4 * groups) * step;
                    continue;
                }
            }
            uint32_t add[4];
            uint16_t keep[4];
            bool none = true;  // all four add nothing and keep all
            for (int k = 0; k < 4; ++k, position += step) {
                const uint32_t t = texel[position >> 16];
                if (t != last) {
                    last = t;
                    l = Land<Rgba, AlphaBlend, B>(t, mod);
                }
                add[k] = l.r << 16 | l.g << 8 | l.b;
                keep[k] = static_cast<uint16_t>(l.keep);
                none = none && l.keep == 255;
            }
            if (!none) {
                PixelBlend::OverFour(pixel + x, add, keep);
            }
            x += 4;
        }
    }
#endif
    for (; x < to; ++x, position += step) {
        const uint32_t t = texel[position >> 16];
        if (t != last) {
            last = t;
            l = Land<Rgba, AlphaBlend, B>(t, mod);
        }
        if (l.keep == 255) {
            continue;  // adds nothing, keeps all
        }
        if (l.keep == 0 && B != RectangleBlit::Blend::Add) {
            pixel[x] = l.r << 16 | l.g << 8 | l.b;
            continue;
        }
        const uint32_t d = pixel[x];
        const uint32_t dr = d >> 16 & 255u, dg = d >> 8 & 255u, db = d & 255u;
        if constexpr (AlphaBlend) {
            const uint32_t a = 255u - l.keep;
            pixel[x] = AlphaChannel(l.r, dr, a) << 16 | AlphaChannel(l.g, dg, a) << 8 | AlphaChannel(l.b, db, a);
        } else if constexpr (B == RectangleBlit::Blend::Blend) {
            pixel[x] = PixelBlend::Over(d, l.r << 16 | l.g << 8 | l.b, l.keep);
        } else {
            pixel[x] = std::min(255u, l.r + dr) << 16 | std::min(255u, l.g + dg) << 8 | std::min(255u, l.b + db);
        }
    }
}

using BlitRowFn = void (*)(uint32_t*, int, int, const uint32_t*, uint32_t, uint32_t, SDL_Color);

// Every mix, indexed by BlitRowIndex.
constexpr int BlitRowIndex(bool rgba, bool alphaBlend, RectangleBlit::Blend blend) {
    return ((rgba ? 1 : 0) * 2 + (alphaBlend ? 1 : 0)) * 3 + static_cast<int>(blend);
}

template <int... I>
constexpr std::array<BlitRowFn, sizeof...(I)> BlitRows(std::integer_sequence<int, I...>) {
    return {BlitRow<I / 6 == 1, I / 3 % 2 == 1, static_cast<RectangleBlit::Blend>(I % 3)>...};
}

constexpr auto kBlitRows = BlitRows(std::make_integer_sequence<int, 12>{});

}  // namespace

void RectangleBlit::Draw(int row, int from, int to) const {
    const Texels& texels = *m_texels;
    auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) +
                                              static_cast<size_t>(row) * m_surface->pitch);
    // SDL's nearest sampling: the middle of each step, in 16.16 fixed point.
    const uint32_t y = static_cast<uint32_t>(row - m_target.y);
    const int sourceRow = m_source.y + static_cast<int>(m_scaled ? (m_stepY / 2 + y * m_stepY) >> 16 : y);
    const auto* texel = reinterpret_cast<const uint32_t*>(texels.pixels + static_cast<size_t>(sourceRow) * texels.pitch) +
                        m_source.x;
    const uint32_t first = static_cast<uint32_t>(from - m_target.x);
    if (m_mix == Mix::Copy && !m_scaled) {
        std::memcpy(pixel + from, texel + first, static_cast<size_t>(to - from) * sizeof(uint32_t));
        return;
    }
    const uint32_t step = m_scaled ? m_stepX : 0x10000u;
    uint32_t position = m_scaled ? m_stepX / 2 + first * m_stepX : first << 16;
    if (m_mix == Mix::Copy) {
        for (int x = from; x < to; ++x, position += step) {
            pixel[x] = texel[position >> 16];
        }
        return;
    }
    kBlitRows[static_cast<size_t>(BlitRowIndex(texels.rgba, m_mix == Mix::AlphaBlend, m_blend))](pixel, from, to, texel,
                                                                                                 position, step, m_mod);
}

}  // namespace qw
