#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/SoftSurface.h"
#include "engine/render/TriangleFiller.h"

namespace qw {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

using Blend = TriangleFiller::Blend;
using test::At;
using test::MakeSurface;
using test::Surface;

// One kind of triangle the game draws: its texture's format (none, the
// target's, or RGBA with alpha), blend, and which corners' colours vary.
struct Kind {
    const char* name;
    Uint32 textureFormat;  // SDL_PIXELFORMAT_UNKNOWN: untextured
    Blend blend;
    bool shaded;      // corners differ in colour
    bool tinted;      // colours other than white
    bool seeThrough;  // alpha below 255 at the corners
};

struct Drawn {
    SDL_Vertex v[3];
};

class TriangleFillerTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        std::mt19937 random(1234);
        const Uint32 format = GetParam().textureFormat;
        texture = MakeSurface(37, 23, format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_RGBA32} : format);
        for (int y = 0; y < texture->h; ++y) {
            for (int x = 0; x < texture->w; ++x) {
                At(texture.get(), x, y) = static_cast<uint32_t>(random());
            }
        }
        if (GetParam().textureFormat == SDL_PIXELFORMAT_RGBA32) {
            // A few texels wholly clear and wholly solid among the rest.
            At(texture.get(), 3, 4) &= 0x00FFFFFFu;
            At(texture.get(), 5, 6) |= 0xFF000000u;
        }
        background = MakeSurface(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                At(background.get(), x, y) = static_cast<uint32_t>(random()) & 0x00FFFFFFu;
            }
        }
        std::uniform_real_distribution<float> across(-60.0f, kWidth + 60.0f), down(-60.0f, kHeight + 60.0f);
        std::uniform_real_distribution<float> near(-25.0f, 25.0f), uv(0.0f, 1.0f);
        std::uniform_int_distribution<int> byte(0, 255), low(0, 254);
        const Kind& k = GetParam();
        for (int i = 0; i < 300; ++i) {
            Drawn d;
            // Mostly small triangles, some large, some slivers and some with
            // corners on whole pixels and half pixels.
            const float cx = across(random), cy = down(random), scale = i % 5 == 0 ? 8.0f : 1.0f;
            SDL_Color first{static_cast<Uint8>(byte(random)), static_cast<Uint8>(byte(random)),
                            static_cast<Uint8>(byte(random)), static_cast<Uint8>(k.seeThrough ? low(random) : 255)};
            if (!k.tinted) {
                first = {255, 255, 255, first.a};
            }
            for (SDL_Vertex& v : d.v) {
                v.position = {cx + near(random) * scale, cy + near(random) * scale};
                if (i % 7 == 0) {
                    v.position = {std::floor(v.position.x) + (i % 2) * 0.5f, std::floor(v.position.y)};
                }
                v.tex_coord = {uv(random), uv(random)};
                v.color = first;
                if (k.shaded) {
                    v.color = {static_cast<Uint8>(k.tinted ? byte(random) : 255),
                               static_cast<Uint8>(k.tinted ? byte(random) : 255),
                               static_cast<Uint8>(k.tinted ? byte(random) : 255),
                               static_cast<Uint8>(k.seeThrough ? byte(random) : 255)};
                }
            }
            if (i % 11 == 0) {
                d.v[2].position = {d.v[0].position.x + 0.3f, d.v[1].position.y};  // a sliver
            }
            if (i % 17 == 0) {
                // Half of an upright tile, as a tiled texture is cut: one edge
                // along a row whose corners share their row of texels.
                const float w = near(random) * scale + 30.0f, h = near(random) * scale;
                d.v[1].position = {d.v[0].position.x + w, d.v[0].position.y};
                d.v[2].position = {d.v[0].position.x, d.v[0].position.y + h};
                d.v[1].tex_coord = {std::min(1.0f, d.v[0].tex_coord.x + 0.5f), d.v[0].tex_coord.y};
                d.v[2].tex_coord = {d.v[0].tex_coord.x, uv(random)};
            }
            if (i % 13 == 0) {
                // Squeezed to the last column, where SDL reads on into the
                // next row (above the last row: past it SDL reads outside
                // the texture, which the filler does not).
                for (SDL_Vertex& v : d.v) {
                    v.tex_coord = {1.0f, v.tex_coord.y * 0.9f};
                }
            }
            triangles.push_back(d);
        }
    }

    SDL_BlendMode SdlBlend() const { return test::SdlBlend(GetParam().blend); }

    // SDL's software renderer drawing each triangle alone.
    Surface DrawnBySdl() const {
        Surface out = MakeSurface(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
        SDL_BlitSurface(background.get(), nullptr, out.get(), nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.get());
        SDL_Texture* sdlTexture = nullptr;
        if (GetParam().textureFormat != SDL_PIXELFORMAT_UNKNOWN) {
            sdlTexture = SDL_CreateTextureFromSurface(renderer, texture.get());
            SDL_SetTextureBlendMode(sdlTexture, SdlBlend());
        }
        SDL_SetRenderDrawBlendMode(renderer, SdlBlend());
        for (const Drawn& d : triangles) {
            SDL_RenderGeometry(renderer, sdlTexture, d.v, 3, nullptr, 0);
        }
        SDL_RenderFlush(renderer);
        if (sdlTexture != nullptr) {
            SDL_DestroyTexture(sdlTexture);
        }
        SDL_DestroyRenderer(renderer);
        return out;
    }

    // The filler over bands cut at `seams` (rows), each band a surface of
    // its own rows with the viewport starting above it, as RasterBands has them.
    Surface DrawnByFiller(const std::vector<int>& seams) const {
        Surface out = MakeSurface(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
        SDL_BlitSurface(background.get(), nullptr, out.get(), nullptr);
        TriangleFiller::Texels texels;
        texels.pixels = static_cast<const uint8_t*>(texture->pixels);
        texels.pitch = texture->pitch;
        texels.width = texture->w;
        texels.height = texture->h;
        texels.rgba = texture->format->format == SDL_PIXELFORMAT_RGBA32;
        const bool textured = GetParam().textureFormat != SDL_PIXELFORMAT_UNKNOWN;
        test::ForEachBand(out.get(), seams, [&](SDL_Surface* band, int top) {
            for (const Drawn& d : triangles) {
                TriangleFiller::Fill(band, -top, d.v[0], d.v[1], d.v[2], textured ? &texels : nullptr, GetParam().blend);
            }
        });
        return out;
    }

    Surface texture;
    Surface background;
    std::vector<Drawn> triangles;
};

// Every pixel, whole or cut into bands at any row (a band of one row among
// them): SDL's colour channels exactly.
TEST_P(TriangleFillerTest, FillsTheSamePixelsAsSdlAtEveryBandSeam) {
    const Surface reference = DrawnBySdl();
    const std::vector<std::vector<int>> layouts = {{}, {1}, {50, 100, 150}, {33, 34, 99, 101, 167}, {199}};
    for (const std::vector<int>& seams : layouts) {
        const Surface filled = DrawnByFiller(seams);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if ((At(reference.get(), x, y) & 0x00FFFFFFu) != (At(filled.get(), x, y) & 0x00FFFFFFu)) {
                    if (differing++ == 0) {
                        firstX = x, firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << GetParam().name << " with " << seams.size() + 1 << " bands: first at " << firstX
                                << "," << firstY;
    }
}

// Stepping the edges down the rows finds the spans dividing afresh at each
// row finds, for triangles of every size, those whose edge sums would leave
// an int among them (which SDL wraps, and the spans then follow Span).
TEST(TriangleFillerSpansTest, SteppedSpansAreTheDividedOnes) {
    Surface surface = MakeSurface(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
    std::mt19937 random(99);
    int drawn = 0;
    for (const float reach : {30.0f, 400.0f, 5000.0f, 200000.0f}) {
        std::uniform_real_distribution<float> at(-reach, reach);
        for (int i = 0; i < 400; ++i) {
            SDL_Vertex v[3];
            for (SDL_Vertex& c : v) {
                c.position = {kWidth / 2.0f + at(random), kHeight / 2.0f + at(random)};
                c.color = {255, 255, 255, 255};
                c.tex_coord = {0, 0};
            }
            TriangleFiller filler;
            if (!filler.Begin(surface.get(), -7, v[0], v[1], v[2], nullptr, Blend::None)) {
                continue;
            }
            ++drawn;
            std::vector<std::pair<int, int>> spans;
            filler.Spans(spans);
            ASSERT_EQ(spans.size(), static_cast<size_t>(filler.endRow() - filler.firstRow()));
            for (int row = filler.firstRow(); row < filler.endRow(); ++row) {
                const auto expected = filler.Span(row);
                const auto got = spans[static_cast<size_t>(row - filler.firstRow())];
                if (expected.first < expected.second || got.first < got.second) {
                    ASSERT_EQ(got, expected) << "reach " << reach << ", triangle " << i << ", row " << row;
                }
            }
        }
    }
    EXPECT_GT(drawn, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriangleFillerTest,
    ::testing::Values(Kind{"flat", SDL_PIXELFORMAT_UNKNOWN, Blend::None, false, true, false},
                      Kind{"shaded", SDL_PIXELFORMAT_UNKNOWN, Blend::None, true, true, false},
                      Kind{"flat_see_through", SDL_PIXELFORMAT_UNKNOWN, Blend::Blend, false, true, true},
                      Kind{"shaded_see_through", SDL_PIXELFORMAT_UNKNOWN, Blend::Blend, true, true, true},
                      Kind{"texels_copied", SDL_PIXELFORMAT_RGB888, Blend::None, false, false, false},
                      Kind{"texels_tinted", SDL_PIXELFORMAT_RGB888, Blend::None, false, true, false},
                      Kind{"texels_shaded", SDL_PIXELFORMAT_RGB888, Blend::None, true, true, false},
                      Kind{"rgba_blended", SDL_PIXELFORMAT_RGBA32, Blend::Blend, false, false, false},
                      Kind{"rgba_tinted_see_through", SDL_PIXELFORMAT_RGBA32, Blend::Blend, false, true, true},
                      Kind{"rgba_shaded_see_through", SDL_PIXELFORMAT_RGBA32, Blend::Blend, true, true, true},
                      Kind{"rgba_added", SDL_PIXELFORMAT_RGBA32, Blend::Add, true, true, true}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw
