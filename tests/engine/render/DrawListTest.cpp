/*
 * Draws the same see-through rectangles twice, once through the draw list's own fill and once
 * through SDL's renderer, and demands identical pixels. Each pass opens its own headless target,
 * queues a shaded triangle and then the rectangles, flushes, presents and copies the surface. The
 * two copies are compared pixel by pixel without tolerance, so a rounding difference of one level
 * in one channel is enough to fail.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"

namespace qw {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

Color FromBytes(SDL_Color c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

RenderVertex Vertex(float x, float y, SDL_Color c) { return {{x, y}, FromBytes(c), {}}; }

// Rows are found through the pitch, since a surface may pad them beyond its width. Pixels are read
// as 32 bits, and the mask drops the top byte so that only the other three are compared.
std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            out.push_back(row[x] & 0x00FFFFFFu);
        }
    }
    return out;
}

// See-through plain rectangles over a shaded backdrop, drawn by the list
// (which fills them itself) and by SDL's software renderer given the same
// triangles: every pixel the same, for faint to nearly solid colours and
// for widths that leave every remainder of four columns.
TEST(DrawListTest, SeeThroughPlainRectanglesBlendAsSdlDoes) {
    // The corners lie outside the target, and their differing colours give the blends many
    // background values to work on.
    const std::vector<RenderVertex> backdrop = {Vertex(-30, -20, {250, 20, 60, 255}), Vertex(kWidth + 40, 10, {20, 240, 90, 255}),
                                                Vertex(50, kHeight + 30, {40, 70, 255, 255})};
    const int backdropIndices[] = {0, 1, 2};
    struct Case {
        SDL_Color colour;
        float x, y, w, h;
    };
    // The widths 1, 2, 3, 4, 5, 17, 63 and 120 leave remainders of 1, 2, 3 and 0 over four
    // columns. Later rectangles overlap earlier ones, so list order affects the result.
    const Case cases[] = {
        {{255, 255, 255, 230}, 3, 4, 1, 30},   {{10, 15, 30, 128}, 6, 2, 2, 50},     {{250, 248, 251, 18}, 11, 9, 3, 40},
        {{77, 204, 153, 253}, 17, 5, 4, 70},   {{0, 0, 0, 1}, 24, 1, 5, 80},         {{255, 0, 128, 77}, 33, 12, 17, 33},
        {{200, 100, 50, 254}, 52, 40, 63, 45}, {{30, 60, 90, 150}, 0, 0, kWidth, kHeight},
    };
    const int quad[] = {0, 1, 2, 0, 2, 3};
    std::vector<uint32_t> frames[2];
    for (const bool bySdl : {false, true}) {
        auto target = RenderTarget::OpenHeadless(kWidth, kHeight, 1);
        ASSERT_NE(target, nullptr);
        SDL_Renderer* renderer = target->renderer();
        // Without a surface the list cannot write pixels itself and leaves the rectangles to SDL,
        // which gives the reference image.
        DrawList list(renderer, bySdl ? nullptr : target->surface());
        // Smoothing would add faded strips along the backdrop's slanted sides, which are not part
        // of this comparison.
        list.SetSmoothEdges(false);
        list.Add(nullptr, backdrop, backdropIndices, Affine2{}, Color::White());
        for (const Case& c : cases) {
            const std::vector<RenderVertex> corners = {Vertex(c.x, c.y, c.colour), Vertex(c.x + c.w, c.y, c.colour),
                                                       Vertex(c.x + c.w, c.y + c.h, c.colour),
                                                       Vertex(c.x, c.y + c.h, c.colour)};
            list.Add(nullptr, corners, quad, Affine2{}, Color::White());
        }
        ASSERT_TRUE(list.Flush(SDL_Color{40, 40, 40, 255}));
        target->Present();
        frames[bySdl ? 1 : 0] = Pixels(target->surface());
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
        // The count goes up only when the pixels differ, and the postfix increment makes the
        // second test true just for the first difference.
        if (frames[0][i] != frames[1][i] && differing++ == 0) {
            first = i;
        }
    }
    // The index turns back into column and row: 125 would print as 5,1 at a width of 120.
    EXPECT_EQ(differing, 0u) << "first at " << first % kWidth << "," << first / kWidth;
}

}  // namespace
}  // namespace qw
