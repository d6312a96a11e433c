#include "engine/render/ShadedTriangle.h"

#include <algorithm>
#include <cstdint>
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

// A step of the sum SDL divides by the area, split into whole areas and the rest.
struct Step {
    int q = 0;
    int r = 0;

    Step() = default;
    Step(int64_t sum, int area) {
        const int64_t whole = FloorDiv(sum, area);
        q = static_cast<int>(whole);
        r = static_cast<int>(sum - whole * area);
    }
};

// One colour channel's value, kept as the quotient and remainder of that sum
// and stepped exactly. Inside the triangle the sum is never negative, so
// the quotient is the one SDL's truncating division gives.
struct Channel {
    int q = 0;
    int r = 0;

    // Without a branch: which way it goes changes from pixel to pixel.
    void Advance(const Step& step, int area) {
        r += step.r;
        const int carry = -static_cast<int>(r >= area);
        r -= area & carry;
        q += step.q - carry;
    }
};

}  // namespace

bool ShadedTriangle::Fits(const SDL_Surface* surface) {
    return surface != nullptr && surface->format->BytesPerPixel == 4 && surface->format->palette == nullptr &&
           !SDL_MUSTLOCK(surface);
}

void ShadedTriangle::Fill(SDL_Surface* surface, int viewportY, const SDL_Vertex& a, const SDL_Vertex& b,
                          const SDL_Vertex& c) {
    // Truncated to whole pixels, then to fixed point, then moved by the viewport.
    auto corner = [viewportY](const SDL_Vertex& v) {
        return Corner{static_cast<int>(v.position.x) << kFixedBits,
                      (static_cast<int>(v.position.y) << kFixedBits) + (viewportY << kFixedBits)};
    };
    const Corner d0 = corner(a), d1 = corner(b), d2 = corner(c);
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) {
        return;
    }
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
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
    const int stepX0 = sign * ((d1.y - d2.y) << kFixedBits), stepX1 = sign * ((d2.y - d0.y) << kFixedBits),
              stepX2 = sign * ((d0.y - d1.y) << kFixedBits);
    const int stepY0 = sign * ((d2.x - d1.x) << kFixedBits), stepY1 = sign * ((d0.x - d2.x) << kFixedBits),
              stepY2 = sign * ((d1.x - d0.x) << kFixedBits);
    // Sampled at pixel centres.
    const int px = (rect.x << kFixedBits) + (1 << kFixedBits) / 2, py = (rect.y << kFixedBits) + (1 << kFixedBits) / 2;
    int row0 = sign * Cross(d1, d2, px, py), row1 = sign * Cross(d2, d0, px, py), row2 = sign * Cross(d0, d1, px, py);
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1,
              bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;

    // Copied out, so that writing pixels does not make the compiler read them again.
    const SDL_PixelFormat& f = *surface->format;
    const Uint32 rLoss = f.Rloss, gLoss = f.Gloss, bLoss = f.Bloss, aLoss = f.Aloss;
    const Uint32 rShift = f.Rshift, gShift = f.Gshift, bShift = f.Bshift, aShift = f.Ashift, aMask = f.Amask;
    const Uint8 corners[4][3] = {{a.color.r, b.color.r, c.color.r},
                                 {a.color.g, b.color.g, c.color.g},
                                 {a.color.b, b.color.b, c.color.b},
                                 {a.color.a, b.color.a, c.color.a}};
    auto* line = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(rect.y) * surface->pitch;
    const int steps[3][2] = {{stepX0, stepY0}, {stepX1, stepY1}, {stepX2, stepY2}};
    // Each channel at the rectangle's first pixel of the row, and its steps
    // along and down.
    Channel start[4];
    Step along[4], down[4];
    for (int k = 0; k < 4; ++k) {
        int64_t sum = 0, x = 0, y = 0;
        const int rows[3] = {row0, row1, row2};
        for (int corner = 0; corner < 3; ++corner) {
            sum += int64_t{rows[corner]} * corners[k][corner];
            x += int64_t{steps[corner][0]} * corners[k][corner];
            y += int64_t{steps[corner][1]} * corners[k][corner];
        }
        const Step first(sum, area);
        start[k] = {first.q, first.r};
        along[k] = Step(x, area);
        down[k] = Step(y, area);
    }
    for (int y = 0; y < rect.h; ++y, line += surface->pitch) {
        int w0 = row0, w1 = row1, w2 = row2;
        Channel ch[4] = {start[0], start[1], start[2], start[3]};
        auto inside = [&] { return w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0; };
        auto advance = [&] {
            w0 += stepX0;
            w1 += stepX1;
            w2 += stepX2;
            for (int k = 0; k < 4; ++k) {
                ch[k].Advance(along[k], area);
            }
        };
        // The triangle is convex: its pixels in a row are one run.
        int x = 0;
        for (; x < rect.w && !inside(); ++x) {
            advance();
        }
        auto* pixel = reinterpret_cast<Uint32*>(line) + rect.x;
        for (; x < rect.w && inside(); ++x) {
            pixel[x] = (static_cast<Uint32>(ch[0].q) >> rLoss) << rShift | (static_cast<Uint32>(ch[1].q) >> gLoss) << gShift |
                       (static_cast<Uint32>(ch[2].q) >> bLoss) << bShift |
                       ((static_cast<Uint32>(ch[3].q) >> aLoss) << aShift & aMask);
            advance();
        }
        row0 += stepY0;
        row1 += stepY1;
        row2 += stepY2;
        for (int k = 0; k < 4; ++k) {
            start[k].Advance(down[k], area);
        }
    }
}

}  // namespace qw
