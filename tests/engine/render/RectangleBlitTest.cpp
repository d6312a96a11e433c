/*
 * Draws one list of random textured rectangles twice over the same noisy background, once through
 * SDL's software renderer and once through RectangleBlit, and requires equal colours in every
 * pixel. SetUp builds the texture, background and list from a fixed seed for the kind under test,
 * keeping just the rectangles that Begin accepts. DrawnBySdl and DrawnByBlit then both go through
 * InBands, which gives each its own copy of the background cut at the same seams. A separate table
 * checks which rectangles Begin takes and which it refuses.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/RectangleBlit.h"
#include "engine/render/SoftSurface.h"

namespace qw {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

using Blend = RectangleBlit::Blend;

using test::At;
using test::MakeSurface;
using test::Surface;

// One kind of textured rectangle the game draws: its texture's format (the
// target's, or RGBA with alpha), blend, and its corners' one colour.
struct Kind {
    // Becomes the suffix of the test's name, so it must be unique among the kinds and hold nothing
    // but letters, digits and underscores.
    const char* name;
    Uint32 textureFormat;
    Blend blend;
    bool tinted;      // a colour other than white
    bool seeThrough;  // alpha below 255
};

// Corners top left, top right, bottom right, bottom left: two triangles
// sharing the diagonal, which SDL takes as one rectangle.
struct Quad {
    SDL_Vertex v[4];
};
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

class RectangleBlitTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        // The fixed seed makes a failure repeatable. Adding, removing or reordering any draw below
        // changes all the rectangles that follow it.
        std::mt19937 random(4321);
        const Kind& k = GetParam();
        texture = MakeSurface(41, 19, k.textureFormat);
        for (int y = 0; y < texture->h; ++y) {
            for (int x = 0; x < texture->w; ++x) {
                At(texture.get(), x, y) = static_cast<uint32_t>(random());
            }
        }
        if (k.textureFormat == SDL_PIXELFORMAT_RGBA32) {
            // Some texels wholly clear and wholly solid among the rest.
            for (int x = 0; x < texture->w; x += 3) {
                // On a little-endian machine RGBA32 keeps alpha in the top byte of the 32-bit
                // value, so in every third column row 2 gets alpha 0 and row 5 alpha 255, while
                // the colour bits stay random.
                At(texture.get(), x, 2) &= 0x00FFFFFFu;
                At(texture.get(), x, 5) |= 0xFF000000u;
            }
        }
        background = MakeSurface(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                At(background.get(), x, y) = static_cast<uint32_t>(random()) & 0x00FFFFFFu;
            }
        }
        // Starting up to 40 pixels left of or above the frame, or up to 10 past its far edges,
        // with sides up to 60, makes some rectangles need clipping on each side.
        std::uniform_real_distribution<float> across(-40.0f, kWidth + 10.0f), down(-40.0f, kHeight + 10.0f);
        std::uniform_real_distribution<float> size(1.0f, 60.0f), unit(0.0f, 1.0f);
        std::uniform_int_distribution<int> byte(0, 255), low(0, 254), whole(-20, kHeight);
        for (int i = 0; i < 200; ++i) {
            // Stretched and squeezed ones at any position, and unstretched
            // ones (a texel a pixel, as text and icons are) on whole pixels.
            float x0 = across(random), y0 = down(random), w = size(random), h = size(random);
            // At least a texel either way: a thinner source SDL fills with the plain colour.
            float u0 = unit(random) * 0.5f, v0 = unit(random) * 0.5f;
            // The added 1.5 texels keep the span above one texel even when the random part is 0.
            // Since u0 is at most 0.5, the clamp to 1 still leaves half the texture.
            float u1 = std::min(1.0f, u0 + 0.5f * unit(random) + 1.5f / texture->w);
            float v1 = std::min(1.0f, v0 + 0.5f * unit(random) + 1.5f / texture->h);
            // The whole texture at its own size: 41 by 19 texels onto 41 by 19 pixels.
            if (i % 3 == 0) {
                u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
                x0 = std::floor(x0), y0 = static_cast<float>(whole(random));
                w = static_cast<float>(texture->w), h = static_cast<float>(texture->h);
            } else if (i % 3 == 1) {
                // A whole-texel part that stays inside the texture: tx is at most 19 and tw at
                // most 20, so it ends by texel 39 of 41; ty is at most 8 and th at most 10, so it
                // ends by 18 of 19.
                const int tx = byte(random) % 20, ty = byte(random) % 9, tw = 1 + byte(random) % 20,
                          th = 1 + byte(random) % 10;
                u0 = static_cast<float>(tx) / texture->w, v0 = static_cast<float>(ty) / texture->h;
                u1 = static_cast<float>(tx + tw) / texture->w, v1 = static_cast<float>(ty + th) / texture->h;
                x0 = std::floor(x0), y0 = static_cast<float>(whole(random));
                w = static_cast<float>(tw), h = static_cast<float>(th);
            }
            // All four corners get this one colour, since Begin is handed just two of them.
            // Drawing alpha from 0 to 254 keeps a see-through kind from ever turning solid.
            SDL_Color colour{static_cast<Uint8>(k.tinted ? byte(random) : 255),
                             static_cast<Uint8>(k.tinted ? byte(random) : 255),
                             static_cast<Uint8>(k.tinted ? byte(random) : 255),
                             static_cast<Uint8>(k.seeThrough ? low(random) : 255)};
            Quad q;
            q.v[0] = {{x0, y0}, colour, {u0, v0}};
            q.v[1] = {{x0 + w, y0}, colour, {u1, v0}};
            q.v[2] = {{x0 + w, y0 + h}, colour, {u1, v1}};
            q.v[3] = {{x0, y0 + h}, colour, {u0, v1}};
            // (Those it leaves to SDL are checked apart.)
            RectangleBlit probe;
            // The probe runs on the whole frame, yet DrawnByBlit asserts Begin on every band.
            // Acceptance therefore must not depend on the band: a rectangle lying wholly outside
            // one must still be accepted there.
            if (probe.Begin(background.get(), 0, q.v[0], q.v[2], Texels(), k.blend)) {
                quads.push_back(q);
            }
        }
    }

    // The result points into the texture's own pixels, so it must not outlive the fixture's
    // surface.
    RectangleBlit::Texels Texels() const {
        RectangleBlit::Texels texels;
        texels.pixels = static_cast<const uint8_t*>(texture->pixels);
        texels.pitch = texture->pitch;
        texels.width = texture->w;
        texels.height = texture->h;
        texels.rgba = texture->format->format == SDL_PIXELFORMAT_RGBA32;
        return texels;
    }

    SDL_BlendMode SdlBlend() const { return test::SdlBlend(GetParam().blend); }

    // The background with `draw(band, top)` run on each band cut at `seams`.
    template <typename Draw>
    Surface InBands(const std::vector<int>& seams, Draw draw) const {
        // A fresh copy for each call means both drawers blend over identical pixels and no layout
        // sees what an earlier one drew.
        Surface out = MakeSurface(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
        SDL_BlitSurface(background.get(), nullptr, out.get(), nullptr);
        test::ForEachBand(out.get(), seams, draw);
        return out;
    }

    Surface DrawnBySdl(const std::vector<int>& seams) const {
        return InBands(seams, [&](SDL_Surface* band, int top) {
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(band);
            // The quads keep whole-frame coordinates and the viewport shifts them up: in a band
            // starting at row 100, y is -100, so frame row 100 lands on band row 0. DrawnByBlit
            // passes the same -top to Begin.
            const SDL_Rect viewport{0, -top, kWidth, kHeight};
            SDL_RenderSetViewport(renderer, &viewport);
            SDL_Texture* sdlTexture =
                SDL_CreateTexture(renderer, texture->format->format, SDL_TEXTUREACCESS_STATIC, texture->w, texture->h);
            // SDL expects the pixels in the texture's own format, which is why the texture is
            // created with the surface's format.
            SDL_UpdateTexture(sdlTexture, nullptr, texture->pixels, texture->pitch);
            SDL_SetTextureBlendMode(sdlTexture, SdlBlend());
            for (const Quad& q : quads) {
                SDL_RenderGeometry(renderer, sdlTexture, q.v, 4, kIndices, 6);
            }
            // SDL may queue draw commands, so they are flushed into the band's pixels before the
            // texture and renderer go away.
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(sdlTexture);
            SDL_DestroyRenderer(renderer);
        });
    }

    Surface DrawnByBlit(const std::vector<int>& seams) const {
        const RectangleBlit::Texels texels = Texels();
        return InBands(seams, [&](SDL_Surface* band, int top) {
            for (const Quad& q : quads) {
                RectangleBlit blit;
                // A failed ASSERT returns from this lambda only, which must therefore return void.
                // The rest of the band stays undrawn and the test goes on to the comparison.
                ASSERT_TRUE(blit.Begin(band, -top, q.v[0], q.v[2], texels, GetParam().blend));
                const SDL_Rect& r = blit.drawn();
                for (int row = r.y; row < r.y + r.h; ++row) {
                    // The column range is half open: r.x is drawn, r.x + r.w is not.
                    blit.Draw(row, r.x, r.x + r.w);
                }
            }
        });
    }

    Surface texture;
    Surface background;
    // Both drawers walk this in the same order, which matters because the rectangles overlap and
    // blend over each other.
    std::vector<Quad> quads;
};

// Every pixel, whole or cut into bands at any row (a band of one row among
// them): SDL's colour channels exactly.
TEST_P(RectangleBlitTest, CopiesTheSamePixelsAsSdlAtEveryBandSeam) {
    // Each number is the first row of the next band. {1} and {199} leave a single row at the top
    // or bottom, and {33, 34, 99, 101, 167} gives six bands, one of them row 33 alone and one rows
    // 99 and 100.
    const std::vector<std::vector<int>> layouts = {{}, {1}, {50, 100, 150}, {33, 34, 99, 101, 167}, {199}};
    for (const std::vector<int>& seams : layouts) {
        // SDL is cut at the same seams as the blit, so this compares band with band and does not
        // claim that SDL's banded frame equals its whole one.
        const Surface reference = DrawnBySdl(seams);
        const Surface blitted = DrawnByBlit(seams);
        int differing = 0, firstX = -1, firstY = -1;
        uint32_t want = 0, got = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The top byte of an RGB888 pixel carries no colour, so the two may differ there.
                if ((At(reference.get(), x, y) & 0x00FFFFFFu) != (At(blitted.get(), x, y) & 0x00FFFFFFu)) {
                    if (differing++ == 0) {
                        firstX = x, firstY = y, want = At(reference.get(), x, y), got = At(blitted.get(), x, y);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << GetParam().name << " with " << seams.size() + 1 << " bands: first at " << firstX
                                << "," << firstY << std::hex << " SDL " << want << ", here " << got;
    }
}

// SDL fills a rectangle whose source is thinner than a texel with the plain
// colour, flips a reversed one and skips an empty one: all left to SDL.
TEST(RectangleBlitRefusalTest, LeavesToSdlWhatItDrawsOtherwise) {
    Surface texture = MakeSurface(10, 10, SDL_PIXELFORMAT_RGBA32);
    Surface target = MakeSurface(50, 50, SDL_PIXELFORMAT_RGB888);
    const RectangleBlit::Texels texels{static_cast<const uint8_t*>(texture->pixels), texture->pitch, 10, 10, true};
    struct Case {
        const char* name;
        SDL_FPoint from, to;     // target corners
        SDL_FPoint uvFrom, uvTo;  // their texture coordinates
        bool taken;
    };
    // With 10 texels a side, 0.31 to 0.38 spans 0.7 of a texel and is refused, while the stretched
    // part's 0.3 to 0.4 spans about one and is taken. Likewise a target from 2 to 2.5 is half a
    // pixel wide, and one from 3 to 3.9 is 0.9 high.
    const Case cases[] = {
        {"whole", {2, 3}, {12, 13}, {0, 0}, {1, 1}, true},
        {"stretched part", {2.5f, 3.5f}, {40.2f, 9.9f}, {0.2f, 0.3f}, {0.5f, 0.4f}, true},
        {"source under a texel wide", {2, 3}, {12, 13}, {0.31f, 0}, {0.38f, 1}, false},
        {"source under a texel high", {2, 3}, {12, 13}, {0, 0.5f}, {1, 0.55f}, false},
        {"flipped across", {2, 3}, {12, 13}, {1, 0}, {0, 1}, false},
        {"flipped down", {2, 3}, {12, 13}, {0, 1}, {1, 0}, false},
        {"target under a pixel wide", {2, 3}, {2.5f, 13}, {0, 0}, {1, 1}, false},
        {"target under a pixel high", {2, 3}, {12, 3.9f}, {0, 0}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        const SDL_Vertex topLeft{c.from, {255, 255, 255, 255}, c.uvFrom};
        const SDL_Vertex bottomRight{c.to, {255, 255, 255, 255}, c.uvTo};
        RectangleBlit blit;
        // Only the verdict counts here. Nothing is drawn, so the texture's contents play no part.
        EXPECT_EQ(blit.Begin(target.get(), 0, topLeft, bottomRight, texels, Blend::Blend), c.taken) << c.name;
    }
}

// The RGB888 kinds have no alpha in their texels and use solid corners without blending;
// see-through corners come only with RGBA texels and a blend that uses alpha.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RectangleBlitTest,
    ::testing::Values(Kind{"copied", SDL_PIXELFORMAT_RGB888, Blend::None, false, false},
                      Kind{"tinted", SDL_PIXELFORMAT_RGB888, Blend::None, true, false},
                      Kind{"rgba_blended", SDL_PIXELFORMAT_RGBA32, Blend::Blend, false, false},
                      Kind{"rgba_tinted", SDL_PIXELFORMAT_RGBA32, Blend::Blend, true, false},
                      Kind{"rgba_see_through", SDL_PIXELFORMAT_RGBA32, Blend::Blend, false, true},
                      Kind{"rgba_tinted_see_through", SDL_PIXELFORMAT_RGBA32, Blend::Blend, true, true},
                      Kind{"rgba_added", SDL_PIXELFORMAT_RGBA32, Blend::Add, true, true},
                      Kind{"rgba_added_solid", SDL_PIXELFORMAT_RGBA32, Blend::Add, false, false}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw
