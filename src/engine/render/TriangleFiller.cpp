#include "engine/render/TriangleFiller.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>

namespace qw {

namespace {

// Half-pixel fixed point, as SDL keeps triangle corners.
constexpr int kFixedBits = 1;


int Cross(TriangleFiller::Corner a, TriangleFiller::Corner b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool TopLeft(TriangleFiller::Corner a, TriangleFiller::Corner b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// A value SDL finds as (w0 * c0 + w1 * c1 + w2 * c2) / area at each pixel,
// kept as quotient and remainder and stepped exactly along a row. Inside
// the triangle the sum is never negative, so the quotient is the one SDL's
// truncating division gives.
struct Channel {
    int q = 0;
    int r = 0;
};

using Step = TriangleFiller::Step;
using Plane = TriangleFiller::Plane;

Step Split(int64_t sum, int area) {
    const int64_t whole = FloorDiv(sum, area);
    return {static_cast<int>(whole), static_cast<int>(sum - whole * area)};
}

// Without a branch: which way it goes changes from pixel to pixel.
inline void Advance(Channel& c, const Step& s, int area) {
    c.r += s.r;
    const int carry = -static_cast<int>(c.r >= area);
    c.r -= area & carry;
    c.q += s.q - carry;
}

// The plane's value at pixel (x, y) of the triangle's rectangle.
Channel At(const Plane& p, int x, int y, int area) {
    const Step s = Split(p.row + p.down * y + p.along * x, area);
    return {s.q, s.r};
}

inline uint32_t Mul255(uint32_t a, uint32_t b) { return a * b / 255; }

// SDL's blit of a scratch ARGB8888 surface onto an RGB888 one with
// blending, which it uses for see-through untextured triangles; the
// unused top byte is blended as though the source's were 255.
inline uint32_t BlendScratch(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) {
        return dst;
    }
    if (a == 255) {
        return 0xFF000000u | r << 16 | g << 8 | b;
    }
    const uint32_t keep = 255 - a;
    auto mix = [&](uint32_t s, uint32_t d) { return ((s * a) >> 8) + ((d * keep) >> 8); };
    return mix(255, dst >> 24) << 24 | mix(r, dst >> 16 & 255) << 16 | mix(g, dst >> 8 & 255) << 8 | mix(b, dst & 255);
}

// One row's texels to draw, with the sums stepped along it.
struct TexelRun {
    uint32_t* pixel;
    int x0, x1, area;
    const uint32_t* texels;
    int stride;
    int64_t lastTexel;
    Channel u, v;
    Step stepU, stepV;
    Channel* colour;  // r, g, b, a sums of a shaded triangle
    const Step* colourStep;
    SDL_Color first;  // the one colour of an unshaded one
};

// How a textured triangle's texels are modulated: not at all, in alpha
// only, or in colour and alpha. Modulating by 255 changes nothing, so the
// last also serves a triangle tinted in colour only.
enum Modulation { kNone, kAlpha, kColourAndAlpha };

// SDL's modulation and blending of textured pixels, for one mix of flags.
// Upright: the run's texels lie in one row of the texture, inside it, which
// t.texels then points at, so neither clamping nor stepping down is needed.
template <bool Rgba, TriangleFiller::Blend B, bool Shaded, int Mod, bool Upright>
void DrawTexels(TexelRun& t) {
    // Everything in locals: the pixel stores could otherwise alias the run's
    // fields, and the compiler would load them again for every pixel.
    Channel u = t.u, v = t.v;
    const Step stepU = t.stepU, stepV = t.stepV;
    const int area = t.area, stride = t.stride, x1 = t.x1;
    const int64_t lastTexel = t.lastTexel;
    const uint32_t* const texels = t.texels;
    uint32_t* const pixel = t.pixel;
    Channel colour[4];
    Step colourStep[4];
    if constexpr (Shaded) {
        std::copy(t.colour, t.colour + 4, colour);
        std::copy(t.colourStep, t.colourStep + 4, colourStep);
    }
    uint32_t mr = t.first.r, mg = t.first.g, mb = t.first.b, ma = t.first.a;
    // Unshaded, a texel lands the same wherever it falls, and a magnified
    // texture repeats it along the row: its landing is worked out once a run.
    uint32_t seen = 0;
    bool known = false;
    uint32_t sr = 0, sg = 0, sb = 0, sa = 0;
    auto land = [&](uint32_t texel) {
        if (!Shaded && known && texel == seen) {
            return;
        }
        seen = texel;
        known = true;
        if constexpr (Rgba) {
            sr = texel & 255, sg = texel >> 8 & 255, sb = texel >> 16 & 255, sa = texel >> 24;
        } else {
            sr = texel >> 16 & 255, sg = texel >> 8 & 255, sb = texel & 255, sa = 255;
        }
        if constexpr (Mod != kNone) {
            if constexpr (Shaded) {
                mr = static_cast<uint32_t>(colour[0].q), mg = static_cast<uint32_t>(colour[1].q);
                mb = static_cast<uint32_t>(colour[2].q), ma = static_cast<uint32_t>(colour[3].q);
            }
            if constexpr (Mod == kColourAndAlpha) {
                sr = Mul255(sr, mr), sg = Mul255(sg, mg), sb = Mul255(sb, mb);
            }
            sa = Mul255(sa, ma);
        }
        if (B != TriangleFiller::Blend::None && sa != 255 && sa != 0) {
            sr = Mul255(sr, sa), sg = Mul255(sg, sa), sb = Mul255(sb, sa);
        }
    };
    auto fetch = [&] {
        if constexpr (Upright) {
            return texels[u.q];
        }
        return texels[std::clamp(int64_t{v.q} * stride + u.q, int64_t{0}, lastTexel)];
    };
    auto step = [&] {
        Advance(u, stepU, area);
        if constexpr (!Upright) {
            Advance(v, stepV, area);
        }
    };
    int x = t.x0;
#if defined(__SSE2__)
    if constexpr (!Shaded && B == TriangleFiller::Blend::Blend) {
        // Four pixels at a time: a clear texel adds nothing over a pixel kept whole.
        for (; x1 - x >= 4; x += 4) {
            uint32_t add[4];
            uint16_t keep[4];
            for (int k = 0; k < 4; ++k) {
                land(fetch());
                add[k] = sa == 0 ? 0u : sr << 16 | sg << 8 | sb;
                keep[k] = static_cast<uint16_t>(255 - sa);
                step();
            }
            PixelBlend::OverFour(pixel + x, add, keep);
        }
    }
#endif
    for (; x < x1; ++x) {
        land(fetch());
        if constexpr (B == TriangleFiller::Blend::None) {
            pixel[x] = sr << 16 | sg << 8 | sb;
        } else if (sa == 255 && B == TriangleFiller::Blend::Blend) {
            // Premultiplied by 255 and over nothing kept: the texel itself.
            pixel[x] = sr << 16 | sg << 8 | sb;
        } else if (sa != 0) {
            // (A texel with no alpha adds nothing and keeps all: skipped.)
            const uint32_t dst = pixel[x];
            if constexpr (B == TriangleFiller::Blend::Blend) {
                pixel[x] = PixelBlend::Over(dst, sr << 16 | sg << 8 | sb, 255 - sa);
            } else {
                pixel[x] = std::min(255u, sr + (dst >> 16 & 255)) << 16 | std::min(255u, sg + (dst >> 8 & 255)) << 8 |
                           std::min(255u, sb + (dst & 255));
            }
        }
        step();
        if constexpr (Shaded) {
            for (int k = 0; k < 4; ++k) {
                Advance(colour[k], colourStep[k], area);
            }
        }
    }
}

using TexelRunFn = void (*)(TexelRun&);

// Every mix, indexed by TexelRunIndex.
constexpr int TexelRunIndex(bool rgba, TriangleFiller::Blend blend, bool shaded, int mod, bool upright) {
    return (((rgba ? 1 : 0) * 3 + static_cast<int>(blend)) * 6 + (shaded ? 3 : 0) + mod) * 2 + (upright ? 1 : 0);
}

template <int... I>
constexpr std::array<TexelRunFn, sizeof...(I)> TexelRuns(std::integer_sequence<int, I...>) {
    return {DrawTexels<I / 36 == 1, static_cast<TriangleFiller::Blend>(I / 12 % 3), I / 6 % 2 == 1, I / 2 % 3,
                       I % 2 == 1>...};
}

constexpr auto kTexelRuns = TexelRuns(std::make_integer_sequence<int, 72>{});

}  // namespace

bool TriangleFiller::Fits(const SDL_Surface* surface) {
    return surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface);
}

bool TriangleFiller::Begin(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b,
                           const SDL_Vertex& c, const Texels* texels, Blend blend) {
    m_surface = surface;
    m_texels = texels;
    m_blend = blend;
    // Truncated to whole pixels, then to fixed point, then moved by the viewport.
    auto corner = [viewportY](const SDL_Vertex& v) {
        return Corner{static_cast<int>(v.position.x) << kFixedBits,
                      (static_cast<int>(v.position.y) << kFixedBits) + (viewportY << kFixedBits)};
    };
    const Corner d[3] = {corner(a), corner(b), corner(c)};
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        return false;
    }
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect rect{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits, (maxY - minY) >> kFixedBits};
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_IntersectRect(&rect, &bounds, &rect);
    SDL_IntersectRect(&rect, &surface->clip_rect, &rect);
    if (rect.w <= 0 || rect.h <= 0) {
        return false;
    }
    m_rect = rect;

    const bool clockwise = area > 0;
    area = std::abs(area);
    m_area = area;
    const int sign = clockwise ? 1 : -1;
    // Edge i faces corner i; its value grows by stepX along a row, stepY down.
    const int px = (rect.x << kFixedBits) + (1 << kFixedBits) / 2, py = (rect.y << kFixedBits) + (1 << kFixedBits) / 2;
    for (int i = 0; i < 3; ++i) {
        const Corner& p = d[(i + 1) % 3];
        const Corner& q = d[(i + 2) % 3];
        m_stepX[i] = sign * ((p.y - q.y) << kFixedBits);
        m_stepY[i] = sign * ((q.x - p.x) << kFixedBits);
        m_row[i] = sign * Cross(p, q, px, py);
        m_bias[i] = TopLeft(p, q, clockwise) ? 0 : -1;
    }
    auto plane = [&](int c0, int c1, int c2) {
        const int values[3] = {c0, c1, c2};
        Plane p;
        for (int i = 0; i < 3; ++i) {
            p.row += int64_t{m_row[i]} * values[i];
            p.along += int64_t{m_stepX[i]} * values[i];
            p.down += int64_t{m_stepY[i]} * values[i];
        }
        p.step = Split(p.along, area);
        return p;
    };

    const SDL_Color c0 = a.color, c1 = b.color, c2 = c.color;
    m_first = c0;
    m_uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b && c0.b == c2.b &&
                c0.a == c1.a && c0.a == c2.a;
    if (!m_uniform) {
        m_colour[0] = plane(c0.r, c1.r, c2.r);
        m_colour[1] = plane(c0.g, c1.g, c2.g);
        m_colour[2] = plane(c0.b, c1.b, c2.b);
        m_colour[3] = plane(c0.a, c1.a, c2.a);
    }

    // Texel corners as SDL takes them: truncated, and the largest pulled in
    // by one, since the sums reach them.
    m_copy = m_modulateColour = m_modulateAlpha = false;
    if (texels != nullptr) {
        int su[3], sv[3];
        const SDL_Vertex* v[3] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            su[i] = static_cast<int>(v[i]->tex_coord.x * static_cast<float>(texels->width));
            sv[i] = static_cast<int>(v[i]->tex_coord.y * static_cast<float>(texels->height));
        }
        for (int* s : {su, sv}) {
            const int lo = std::min({s[0], s[1], s[2]}), hi = std::max({s[0], s[1], s[2]});
            for (int i = 0; i < 3 && hi > lo; ++i) {
                s[i] -= s[i] == hi ? 1 : 0;
            }
        }
        m_texU = plane(su[0], su[1], su[2]);
        m_texV = plane(sv[0], sv[1], sv[2]);
        m_modulateColour = c0.r != 255 || c1.r != 255 || c2.r != 255 || c0.g != 255 || c1.g != 255 ||
                           c2.g != 255 || c0.b != 255 || c1.b != 255 || c2.b != 255;
        m_modulateAlpha = c0.a != 255 || c1.a != 255 || c2.a != 255;
        m_copy = blend == Blend::None && !texels->rgba && m_uniform && !m_modulateColour && !m_modulateAlpha;
    }
    return true;
}

std::pair<int, int> TriangleFiller::Span(int row) const {
    const int64_t y = row - m_rect.y;
    // Where every edge function, with its bias, is not negative. SDL steps
    // the edge values down in ints, so they wrap as its do.
    int64_t lo = 0, hi = m_rect.w - 1;
    for (int i = 0; i < 3; ++i) {
        const int64_t w = int64_t{static_cast<int32_t>(m_row[i] + y * m_stepY[i])} + m_bias[i];
        if (m_stepX[i] > 0) {
            lo = std::max(lo, CeilDiv(-w, m_stepX[i]));
        } else if (m_stepX[i] < 0) {
            hi = std::min(hi, FloorDiv(w, -int64_t{m_stepX[i]}));
        } else if (w < 0) {
            hi = -1;
        }
    }
    if (lo > hi) {
        return {0, 0};
    }
    return {m_rect.x + static_cast<int>(lo), m_rect.x + static_cast<int>(hi) + 1};
}

void TriangleFiller::Spans(std::vector<std::pair<int, int>>& out) const {
    const int rows = m_rect.h;
    out.resize(static_cast<size_t>(rows));
    // SDL's edge values are ints: where one could leave their range inside
    // the rectangle (the extremes are at its corners), each row is worked
    // out as Span does, wrapping as SDL's do.
    bool fits = true;
    for (int i = 0; i < 3 && fits; ++i) {
        for (const int64_t y : {int64_t{0}, int64_t{rows - 1}}) {
            for (const int64_t x : {int64_t{0}, int64_t{m_rect.w - 1}}) {
                const int64_t w = m_row[i] + y * m_stepY[i] + x * m_stepX[i];
                fits = fits && w >= INT32_MIN && w <= INT32_MAX;
            }
        }
    }
    if (!fits) {
        for (int y = 0; y < rows; ++y) {
            out[static_cast<size_t>(y)] = Span(m_rect.y + y);
        }
        return;
    }
    // Each sloped edge bounds the row on one side at floor((w + bias) / d)
    // (negated for a left bound), w stepping down by stepY: kept as quotient
    // and remainder, as the colour sums are.
    struct Bound {
        bool left = false;
        int64_t d = 0;
        int64_t q = 0, r = 0;   // floor((w + bias) / d) and the rest
        int64_t sq = 0, sr = 0; // the step down, split the same way
    };
    Bound bounds[3];
    int count = 0;
    int64_t flat[3];  // w + bias of edges running along the rows
    int64_t flatStep[3];
    int flats = 0;
    for (int i = 0; i < 3; ++i) {
        const int64_t w = int64_t{m_row[i]} + m_bias[i];
        if (m_stepX[i] == 0) {
            flat[flats] = w;
            flatStep[flats++] = m_stepY[i];
            continue;
        }
        Bound& b = bounds[count++];
        b.left = m_stepX[i] > 0;
        b.d = b.left ? m_stepX[i] : -int64_t{m_stepX[i]};
        b.q = FloorDiv(w, b.d);
        b.r = w - b.q * b.d;
        b.sq = FloorDiv(m_stepY[i], b.d);
        b.sr = m_stepY[i] - b.sq * b.d;
    }
    const int last = m_rect.w - 1;
    for (int y = 0; y < rows; ++y) {
        int64_t lo = 0, hi = last;
        for (int k = 0; k < count; ++k) {
            Bound& b = bounds[k];
            if (b.left) {
                lo = std::max(lo, -b.q);
            } else {
                hi = std::min(hi, b.q);
            }
            b.r += b.sr;
            const int64_t carry = b.r >= b.d ? 1 : 0;
            b.r -= carry * b.d;
            b.q += b.sq + carry;
        }
        for (int k = 0; k < flats; ++k) {
            hi = flat[k] < 0 ? -1 : hi;
            flat[k] += flatStep[k];
        }
        out[static_cast<size_t>(y)] = lo > hi ? std::pair<int, int>{0, 0}
                                              : std::pair<int, int>{m_rect.x + static_cast<int>(lo),
                                                                    m_rect.x + static_cast<int>(hi) + 1};
    }
}

void TriangleFiller::Draw(int row, int from, int to) const {
    const int y = row - m_rect.y;
    const int area = m_area;
    const int x0 = from - m_rect.x, x1 = to - m_rect.x;
    auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) +
                                              static_cast<size_t>(row) * m_surface->pitch) +
                  m_rect.x;
    const SDL_Color c0 = m_first;
    const Blend blend = m_blend;
    const bool uniform = m_uniform;
    Channel ch[4];
    Step colourStep[4];
    if (!uniform) {
        for (int k = 0; k < 4; ++k) {
            ch[k] = At(m_colour[k], x0, y, area);
            colourStep[k] = m_colour[k].step;
        }
    }
    auto stepColour = [&] {
        for (int k = 0; k < 4; ++k) {
            Advance(ch[k], colourStep[k], area);
        }
    };
    if (m_texels == nullptr) {
        if (uniform && blend == Blend::None) {
            std::fill(pixel + x0, pixel + x1, uint32_t{c0.r} << 16 | uint32_t{c0.g} << 8 | c0.b);
        } else if (uniform) {
            for (int x = x0; x < x1; ++x) {
                pixel[x] = BlendScratch(pixel[x], c0.r, c0.g, c0.b, c0.a);
            }
        } else if (blend == Blend::None) {
            for (int x = x0; x < x1; ++x) {
                pixel[x] = static_cast<uint32_t>(ch[0].q) << 16 | static_cast<uint32_t>(ch[1].q) << 8 |
                           static_cast<uint32_t>(ch[2].q);
                stepColour();
            }
        } else {
            for (int x = x0; x < x1; ++x) {
                pixel[x] = BlendScratch(pixel[x], ch[0].q, ch[1].q, ch[2].q, ch[3].q);
                stepColour();
            }
        }
        return;
    }
    const Texels& texels = *m_texels;
    // A texture squeezed to its last column is read one past it, as SDL
    // does (the next row's first texel), but never outside the texels.
    const int stride = texels.pitch / 4;
    const int64_t lastTexel = int64_t{texels.height - 1} * stride + texels.width - 1;
    const auto* texelWords = reinterpret_cast<const uint32_t*>(texels.pixels);
    Channel u = At(m_texU, x0, y, area), v = At(m_texV, x0, y, area);
    const Step stepU = m_texU.step, stepV = m_texV.step;
    auto texel = [&] { return texelWords[std::clamp(int64_t{v.q} * stride + u.q, int64_t{0}, lastTexel)]; };
    // A texture upright on the screen keeps one texel row along the row:
    // when the run's texels all lie inside it, nothing needs clamping.
    const uint32_t* uprightRow = nullptr;
    if (stepV.q == 0 && stepV.r == 0 && x1 > x0 && v.q >= 0 && v.q < texels.height) {
        const Channel end = At(m_texU, x1 - 1, y, area);
        if (std::min(u.q, end.q) >= 0 && std::max(u.q, end.q) < texels.width) {
            uprightRow = texelWords + static_cast<ptrdiff_t>(v.q) * stride;
        }
    }
    if (m_copy) {
        if (uprightRow != nullptr) {
            for (int x = x0; x < x1; ++x) {
                pixel[x] = uprightRow[u.q];
                Advance(u, stepU, area);
            }
            return;
        }
        for (int x = x0; x < x1; ++x) {
            pixel[x] = texel();
            Advance(u, stepU, area);
            Advance(v, stepV, area);
        }
        return;
    }
    const bool upright = uprightRow != nullptr;
    TexelRun run{pixel, x0, x1, area, upright ? uprightRow : texelWords, stride, lastTexel, u, v, stepU, stepV,
                 ch, colourStep, c0};
    const int mod = m_modulateColour ? kColourAndAlpha : m_modulateAlpha ? kAlpha : kNone;
    // The flags stay the same along the row: one loop made for each mix.
    kTexelRuns[static_cast<size_t>(TexelRunIndex(texels.rgba, blend, !uniform, mod, upright))](run);
}

void TriangleFiller::Fill(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b,
                          const SDL_Vertex& c, const Texels* texels, Blend blend) {
    TriangleFiller filler;
    if (!filler.Begin(surface, viewportY, a, b, c, texels, blend)) {
        return;
    }
    std::vector<std::pair<int, int>> spans;
    filler.Spans(spans);
    for (int row = filler.firstRow(); row < filler.endRow(); ++row) {
        const auto [from, to] = spans[static_cast<size_t>(row - filler.firstRow())];
        if (from < to) {
            filler.Draw(row, from, to);
        }
    }
}

}  // namespace qw
