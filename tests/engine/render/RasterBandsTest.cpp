#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"

namespace qw {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Meshes turned at odd angles across the whole view, one per look a level
// piece can have, so that many triangles cross the band seams.
void BuildField(Scene& scene) {
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    auto tile = Texture::Create(PixelBuffer::Noise(16, 16, Color(0.2f, 0.5f, 0.3f), Color(0.9f, 0.8f, 0.4f), 9));
    tile->SetWrap(TextureWrap::Repeat);
    for (int m = 0; m < 24; ++m) {
        GameObject* o = scene.CreateObject("piece");
        o->transform().SetLocalPosition(Vector3(-8.0f + (m % 6) * 3.1f, -4.0f + (m / 6) * 2.6f, 0));
        o->transform().SetLocalRotation(static_cast<float>(m * 37 % 90) - 45.0f);
        auto* mesh = o->AddComponent<MeshRenderer>();
        std::vector<Vector2> vertices;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<int> indices;
        for (int r = 0; r <= 3; ++r) {
            for (int c = 0; c <= 4; ++c) {
                const Vector2 v{-1.6f + 0.8f * c, -1.2f + 0.8f * r + 0.15f * std::sin(c * 1.7f)};
                vertices.push_back(v);
                uvs.push_back(v * 0.7f);
                colors.push_back(Color(0.4f + 0.15f * r, 0.9f - 0.1f * c, 0.5f, m % 4 == 3 ? 0.6f : 1.0f));
            }
        }
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                const int a = r * 5 + c, b = a + 1, d = a + 5, e = d + 1;
                indices.insert(indices.end(), {a, b, e, a, e, d});
            }
        }
        // Flat, shaded, tinted texture, shaded see-through texture.
        mesh->SetMesh(vertices, indices, uvs, m % 4 == 0 ? std::vector<Color>{} : colors);
        mesh->SetTexture(m % 4 >= 2 ? tile : nullptr);
        mesh->SetColor(Color(0.6f + 0.015f * m, 0.7f, 0.9f, m % 5 == 4 ? 0.5f : 1.0f));
    }
    // A shaded triangle reaching well past three edges of the view, corners
    // at negative pixels among them.
    auto* big = scene.CreateObject("big")->AddComponent<MeshRenderer>();
    big->SetMesh({{-14.3f, -7.7f}, {13.9f, -1.2f}, {-2.1f, 8.6f}}, {0, 1, 2}, {},
                 {Color(1, 0.1f, 0.2f), Color(0.1f, 1, 0.3f), Color(0.2f, 0.3f, 1)});
    big->SetSortingOrder(-1);
}

// Upright rectangles whose edges fall on, just above and just below the
// seams of every band layout tried here, solid and see-through, plain and
// textured: SDL draws these as rectangles, not triangles.
void BuildSeamRects(Scene& scene) {
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(kHeight / 2.0f);  // one unit is one pixel, y up from the centre
    auto checker = Texture::Create(PixelBuffer::Checker(8, 8, 2, Color(1, 0, 0), Color(0, 0, 1)));
    int i = 0;
    for (const int seam : {45, 60, 90, 120, 180, 270}) {
        for (const float nudge : {-0.5f, 0.0f, 0.25f, 0.5f}) {
            GameObject* o = scene.CreateObject("rect");
            const float top = kHeight / 2.0f - (seam + nudge);
            o->transform().SetLocalPosition(Vector3(-300.0f + 25.0f * i, top - 7.0f, 0));
            auto* mesh = o->AddComponent<MeshRenderer>();
            mesh->SetMesh({{-10, -7}, {10, -7}, {10, 7}, {-10, 7}}, {0, 1, 2, 0, 2, 3}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
            mesh->SetTexture(i % 3 == 0 ? checker : nullptr);
            mesh->SetColor(Color(0.3f, 0.8f, 0.6f, i % 2 == 0 ? 1.0f : 0.55f));
            ++i;
        }
    }
}

// Plain upright rectangles that SDL fills with one colour, at fractions of
// a pixel, thinner than a pixel, past the view's edges (negative pixels
// among them), over each other and over a shaded triangle, so that what the
// filled ones hide and the background left between them both show.
void BuildPlainRects(Scene& scene) {
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(kHeight / 2.0f);  // one unit is one pixel, y up from the centre
    auto* under = scene.CreateObject("under")->AddComponent<MeshRenderer>();
    under->SetMesh({{-250.3f, -150.6f}, {240.2f, -20.1f}, {-60.7f, 170.4f}}, {0, 1, 2}, {},
                   {Color(1, 0.1f, 0.2f), Color(0.1f, 1, 0.3f), Color(0.2f, 0.3f, 1)});
    under->SetSortingOrder(-1);
    const float fractions[] = {0.0f, 0.25f, 0.5f, 0.75f, 0.999f};
    for (int i = 0; i < 60; ++i) {
        GameObject* o = scene.CreateObject("rect");
        const float fx = fractions[i % 5], fy = fractions[(i / 5) % 5];
        // Some start left of or above the view; every row and column of them
        // straddles others.
        const float x = -kWidth / 2.0f - 12.0f + 37.0f * (i % 12) + fx;
        const float y = kHeight / 2.0f + 9.0f - 41.0f * (i / 6 % 10) - fy;
        const float w = i % 7 == 0 ? 0.4f : 6.3f + 9.1f * (i % 4) + fy;
        const float h = i % 11 == 0 ? 0.6f : 30.7f + 3.3f * (i % 3) + fx;
        o->transform().SetLocalPosition(Vector3(x, y, 0));
        auto* mesh = o->AddComponent<MeshRenderer>();
        // Split along the diagonal from the top left on screen, as SDL wants
        // a rectangle's two triangles.
        mesh->SetMesh({{0, -h}, {w, -h}, {w, 0}, {0, 0}}, {3, 0, 1, 3, 1, 2});
        mesh->SetColor(Color(0.2f + 0.013f * i, 0.9f - 0.011f * i, 0.5f, i % 9 == 4 ? 0.5f : 1.0f));
    }
}

struct Frame {
    std::vector<SDL_Color> pixels;
};

// Renders one frame of `build` into a fresh target; `generic` draws it as a
// window's renderer would (textures tinted by SDL while drawing, one thread).
Frame RenderOnce(const std::function<void(Scene&)>& build, int threads, bool generic) {
    auto target = RenderTarget::OpenHeadless(kWidth, kHeight, threads);
    EXPECT_NE(target, nullptr);
    Frame frame;
    if (target == nullptr) {
        return frame;
    }
    auto system = generic ? std::make_unique<RenderSystem>(target->renderer()) : std::make_unique<RenderSystem>(*target);
    // The filler against SDL's own triangles: the smoothing strips are
    // sub-pixel slivers where the two round differently.
    system->SetSmoothEdges(false);
    Scene scene;
    build(scene);
    EXPECT_TRUE(system->Render(scene));
    target->Present();
    SDL_Surface* s = target->surface();
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            SDL_Color c{0, 0, 0, 255};
            SDL_GetRGB(row[x], s->format, &c.r, &c.g, &c.b);
            frame.pixels.push_back(c);
        }
    }
    scene.Clear();
    return frame;
}

struct SceneCase {
    const char* name;
    void (*build)(Scene&);
    // Largest step any channel may differ by. SDL draws an upright textured
    // rectangle it has to scale across a band's edge through a scratch
    // surface, whose blending rounds one step differently.
    int tolerance;
};

TEST(RasterBandsTest, BandedFramesMatchTheFrameDrawnWhole) {
    const SceneCase scenes[] = {{"showcase", BuildShowcase, 1}, {"field", BuildField, 0}, {"seam rectangles", BuildSeamRects, 0},
                                {"plain rectangles", BuildPlainRects, 0}};
    // 1 thread: the headless path without bands; the others cut 360 rows
    // into 4, 6 and 14 bands (the last unevenly).
    for (const SceneCase& sc : scenes) {
        const Frame whole = RenderOnce(sc.build, 1, true);
        ASSERT_EQ(whole.pixels.size(), size_t{kWidth * kHeight}) << sc.name;
        for (const int threads : {1, 2, 3, 7}) {
            const Frame banded = RenderOnce(sc.build, threads, false);
            ASSERT_EQ(banded.pixels.size(), whole.pixels.size()) << sc.name;
            int worst = 0, differing = 0, firstRow = -1;
            for (size_t i = 0; i < whole.pixels.size(); ++i) {
                const SDL_Color a = whole.pixels[i], b = banded.pixels[i];
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (d > 0) {
                    ++differing;
                    firstRow = firstRow < 0 ? static_cast<int>(i) / kWidth : firstRow;
                }
                worst = std::max(worst, d);
            }
            EXPECT_LE(worst, sc.tolerance) << sc.name << " with " << threads << " threads: " << differing
                                << " pixels differ, first in row " << firstRow;
        }
    }
}

// A banded target showing one textured square, for the lifetime cases.
class BandedTextureTest : public ::testing::Test {
protected:
    static constexpr int kThreads = 3;

    void Open() {
        target = RenderTarget::OpenHeadless(64, 64, kThreads);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->bands(), nullptr);
        system = std::make_unique<RenderSystem>(*target);
        scene.Clear();
        auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(32.0f);  // one unit a pixel
        mesh = scene.CreateObject("square")->AddComponent<MeshRenderer>();
        // Upright and mirrored, so SDL itself draws it (as a flipped rectangle) over every band.
        mesh->SetMesh({{-30, 30}, {30, 30}, {30, -30}, {-30, -30}}, {0, 1, 2, 0, 2, 3}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    }
    void Show(const std::shared_ptr<Texture>& texture, Color tint) {
        mesh->SetTexture(texture);
        mesh->SetColor(tint);
        ASSERT_TRUE(system->Render(scene));
        target->Present();
    }
    SDL_Color Centre() const {
        SDL_Surface* s = target->surface();
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + 32 * s->pitch);
        SDL_Color c{0, 0, 0, 255};
        SDL_GetRGB(row[32], s->format, &c.r, &c.g, &c.b);
        return c;
    }
    static std::shared_ptr<Texture> Solid(Color color) { return Texture::Create(PixelBuffer::Solid(4, 4, color)); }
    size_t BandCount() const { return target->bands()->bands().size(); }

    // Declared so that the scene goes first, then the system, then the target.
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<RenderSystem> system;
    Scene scene;
    MeshRenderer* mesh = nullptr;
};

TEST_F(BandedTextureTest, TextureDestroyedWhileBandsLiveFreesItsCopiesAndOthersStillDraw) {
    Open();
    auto first = Solid(Color(1, 0, 0));
    Show(first, Color::White());
    EXPECT_EQ(first->uploadCount(), BandCount());  // one copy on each band's renderer
    std::weak_ptr<Texture> watch = first;
    mesh->SetTexture(nullptr);
    first.reset();
    ASSERT_TRUE(watch.expired());
    // The bands' renderers carry on with a texture made afterwards.
    Show(Solid(Color(0, 1, 0)), Color::White());
    EXPECT_EQ(Centre().g, 255);
    EXPECT_EQ(Centre().r, 0);
    scene.Clear();
}

TEST_F(BandedTextureTest, RenderersDestroyedBeforeTheirTexturesLeaveNothingToFree) {
    Open();
    auto texture = Solid(Color(0, 0, 1));
    Show(texture, Color::White());
    EXPECT_EQ(texture->uploadCount(), BandCount());
    scene.Clear();
    system.reset();
    target.reset();  // SDL frees the copies with the renderers
    EXPECT_EQ(texture->uploadCount(), 0u);
    // The same texture goes onto a new target's renderers, which may sit
    // where the old ones did, and is then freed with them alive.
    Open();
    Show(texture, Color::White());
    EXPECT_EQ(Centre().b, 255);
    EXPECT_EQ(texture->uploadCount(), BandCount());
    mesh->SetTexture(nullptr);
    texture.reset();
    scene.Clear();
}

TEST_F(BandedTextureTest, TintedCopiesFollowTheTintAndOldOnesAreLetGo) {
    Open();
    auto texture = Solid(Color(1, 1, 1));
    struct Step {
        Color tint;
        uint8_t red;  // 0..255 at the centre
    };
    for (const Step& step : {Step{Color(0.5f, 1, 1), 128}, Step{Color(0.2f, 1, 1), 51}, Step{Color(0.5f, 1, 1), 128}}) {
        Show(texture, step.tint);
        EXPECT_EQ(Centre().r, step.red);
    }
    EXPECT_EQ(texture->uploadCount(), 2 * BandCount());
    // Tints not drawn for a while are dropped, not kept for ever.
    for (uint64_t frame = 0; frame <= Texture::s_keepFrames + 1; ++frame) {
        Show(texture, Color(0.2f, 1, 1));
    }
    EXPECT_EQ(texture->uploadCount(), BandCount());
    // New pixels reach every band's copy.
    texture->SetPixels(PixelBuffer::Solid(4, 4, Color(0, 1, 0)));
    Show(texture, Color::White());
    EXPECT_EQ(Centre().g, 255);
    EXPECT_EQ(Centre().r, 0);
    scene.Clear();
}

}  // namespace
}  // namespace qw
