#include "engine/render/TriangleFiller.h"

#include <algorithm>
#include <cstdlib>

namespace qw {

namespace {

// Half-pixel fixed point, as SDL keeps triangle corners.
constexpr int kFixedBits = 1;

struct Corner {
    int x;
    int y;
};

int Cross(Corner a, Corner b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool TopLeft(Corner a, Corner b, bool clockwise) {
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

struct Step {
    int q = 0;
    int r = 0;
};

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

// One interpolated value over the triangle: its sum at the start of the
// current row, and how the sum changes along and down.
struct Plane {
    int64_t row = 0;
    int64_t along = 0;
    int64_t down = 0;
    Step step;

    Channel At(int x, int area) const {
        const Step s = Split(row + along * x, area);
        return {s.q, s.r};
    }
};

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

}  // namespace

bool TriangleFiller::Fits(const SDL_Surface* surface) {
    return surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface);
}

void TriangleFiller::Fill(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b,
                          const SDL_Vertex& c, const Texels* texels, Blend blend) {
    // Truncated to whole pixels, then to fixed point, then moved by the viewport.
    auto corner = [viewportY](const SDL_Vertex& v) {
        return Corner{static_cast<int>(v.position.x) << kFixedBits,
                      (static_cast<int>(v.position.y) << kFixedBits) + (viewportY << kFixedBits)};
    };
    const Corner d[3] = {corner(a), corner(b), corner(c)};
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        return;
    }
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect rect{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits, (maxY - minY) >> kFixedBits};
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_IntersectRect(&rect, &bounds, &rect);
    SDL_IntersectRect(&rect, &surface->clip_rect, &rect);
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Edge i faces corner i; its value grows by stepX along a row, stepY down.
    int stepX[3], stepY[3], row[3], bias[3];
    const int px = (rect.x << kFixedBits) + (1 << kFixedBits) / 2, py = (rect.y << kFixedBits) + (1 << kFixedBits) / 2;
    for (int i = 0; i < 3; ++i) {
        const Corner& p = d[(i + 1) % 3];
        const Corner& q = d[(i + 2) % 3];
        stepX[i] = sign * ((p.y - q.y) << kFixedBits);
        stepY[i] = sign * ((q.x - p.x) << kFixedBits);
        row[i] = sign * Cross(p, q, px, py);
        bias[i] = TopLeft(p, q, clockwise) ? 0 : -1;
    }
    auto plane = [&](int c0, int c1, int c2) {
        const int values[3] = {c0, c1, c2};
        Plane p;
        for (int i = 0; i < 3; ++i) {
            p.row += int64_t{row[i]} * values[i];
            p.along += int64_t{stepX[i]} * values[i];
            p.down += int64_t{stepY[i]} * values[i];
        }
        p.step = Split(p.along, area);
        return p;
    };

    const SDL_Color c0 = a.color, c1 = b.color, c2 = c.color;
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                         c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    Plane colour[4];
    if (!uniform) {
        colour[0] = plane(c0.r, c1.r, c2.r);
        colour[1] = plane(c0.g, c1.g, c2.g);
        colour[2] = plane(c0.b, c1.b, c2.b);
        colour[3] = plane(c0.a, c1.a, c2.a);
    }

    // Texel corners as SDL takes them: truncated, and the largest pulled in
    // by one, since the sums reach them.
    Plane texU, texV;
    bool copy = false, modulateColour = false, modulateAlpha = false;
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
        texU = plane(su[0], su[1], su[2]);
        texV = plane(sv[0], sv[1], sv[2]);
        modulateColour = c0.r != 255 || c1.r != 255 || c2.r != 255 || c0.g != 255 || c1.g != 255 || c2.g != 255 ||
                         c0.b != 255 || c1.b != 255 || c2.b != 255;
        modulateAlpha = c0.a != 255 || c1.a != 255 || c2.a != 255;
        copy = blend == Blend::None && !texels->rgba && uniform && !modulateColour && !modulateAlpha;
    }

    auto* line = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(rect.y) * surface->pitch;
    // A texture squeezed to its last column is read one past it, as SDL
    // does (the next row's first texel), but never outside the texels.
    const int stride = texels != nullptr ? texels->pitch / 4 : 0;
    const int64_t lastTexel = texels != nullptr ? int64_t{texels->height - 1} * stride + texels->width - 1 : 0;
    const auto* texelWords = texels != nullptr ? reinterpret_cast<const uint32_t*>(texels->pixels) : nullptr;
    for (int y = 0; y < rect.h; ++y, line += surface->pitch) {
        // The row's span: where every edge function, with its bias, is not negative.
        int64_t lo = 0, hi = rect.w - 1;
        for (int i = 0; i < 3; ++i) {
            const int64_t w = int64_t{row[i]} + bias[i];
            if (stepX[i] > 0) {
                lo = std::max(lo, CeilDiv(-w, stepX[i]));
            } else if (stepX[i] < 0) {
                hi = std::min(hi, FloorDiv(w, -int64_t{stepX[i]}));
            } else if (w < 0) {
                hi = -1;
            }
        }
        auto* pixel = reinterpret_cast<uint32_t*>(line) + rect.x;
        if (lo <= hi) {
            const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi) + 1;
            Channel ch[4];
            if (!uniform) {
                for (int k = 0; k < 4; ++k) {
                    ch[k] = colour[k].At(x0, area);
                }
            }
            auto stepColour = [&] {
                for (int k = 0; k < 4; ++k) {
                    Advance(ch[k], colour[k].step, area);
                }
            };
            if (texels == nullptr) {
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
            } else {
                Channel u = texU.At(x0, area), v = texV.At(x0, area);
                auto texel = [&] {
                    return texelWords[std::clamp(int64_t{v.q} * stride + u.q, int64_t{0}, lastTexel)];
                };
                if (copy) {
                    for (int x = x0; x < x1; ++x) {
                        pixel[x] = texel();
                        Advance(u, texU.step, area);
                        Advance(v, texV.step, area);
                    }
                } else {
                    const uint32_t mr = c0.r, mg = c0.g, mb = c0.b, ma = c0.a;
                    for (int x = x0; x < x1; ++x) {
                        const uint32_t t = texel();
                        uint32_t sr, sg, sb, sa;
                        if (texels->rgba) {
                            sr = t & 255, sg = t >> 8 & 255, sb = t >> 16 & 255, sa = t >> 24;
                        } else {
                            sr = t >> 16 & 255, sg = t >> 8 & 255, sb = t & 255, sa = 255;
                        }
                        const bool shaded = !uniform;
                        if (modulateColour) {
                            sr = Mul255(sr, shaded ? static_cast<uint32_t>(ch[0].q) : mr);
                            sg = Mul255(sg, shaded ? static_cast<uint32_t>(ch[1].q) : mg);
                            sb = Mul255(sb, shaded ? static_cast<uint32_t>(ch[2].q) : mb);
                        }
                        if (modulateAlpha) {
                            sa = Mul255(sa, shaded ? static_cast<uint32_t>(ch[3].q) : ma);
                        }
                        uint32_t dr = sr, dg = sg, db = sb;
                        if (blend != Blend::None) {
                            if (sa < 255) {
                                sr = Mul255(sr, sa), sg = Mul255(sg, sa), sb = Mul255(sb, sa);
                            }
                            const uint32_t dst = pixel[x];
                            dr = dst >> 16 & 255, dg = dst >> 8 & 255, db = dst & 255;
                            if (blend == Blend::Blend) {
                                dr = sr + Mul255(255 - sa, dr), dg = sg + Mul255(255 - sa, dg), db = sb + Mul255(255 - sa, db);
                            } else {
                                dr = std::min(255u, sr + dr), dg = std::min(255u, sg + dg), db = std::min(255u, sb + db);
                            }
                        }
                        pixel[x] = dr << 16 | dg << 8 | db;
                        Advance(u, texU.step, area);
                        Advance(v, texV.step, area);
                        if (shaded) {
                            stepColour();
                        }
                    }
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            row[i] += stepY[i];
        }
        for (Plane* p : {&colour[0], &colour[1], &colour[2], &colour[3], &texU, &texV}) {
            p->row += p->down;
        }
    }
}

}  // namespace qw
