/*
 * Checks textures from their pixels to the screen: repeating and clamping on meshes, upload after
 * a change, loading from resource files, and the built-in pixel patterns. The drawing tests use
 * the shared render fixture, map texture coordinates onto a simple rectangle and probe world
 * points. They also count triangles, because a repeating texture is drawn by cutting the mesh
 * along tile edges, which a clamped one or a huge number of repeats must not cause.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "RenderFixture.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"

namespace qw {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Red on the left half, blue on the right. (SDL's software triangles sample
// about a texel off, so tests use textures big enough for that not to matter.)
std::shared_ptr<Texture> HalfAndHalf(TextureWrap wrap) {
    // Starts all red; the loops then repaint columns 16 to 31. Every row is the same, so it does
    // not matter to the tests which way up the picture is.
    PixelBuffer pixels = PixelBuffer::Solid(32, 32, kRed);
    for (int y = 0; y < 32; ++y) {
        for (int x = 16; x < 32; ++x) {
            pixels.SetPixel(x, y, kBlue);
        }
    }
    auto texture = Texture::Create(std::move(pixels));
    texture->SetWrap(wrap);
    return texture;
}

using TextureTest = RenderFixture;

TEST_F(TextureTest, RepeatingTextureTilesAcrossWorldCoordinates) {
    // A 12x4 unit quad whose u runs 0..3 (with an offset start) shows the texture three times.
    auto* mesh = AddRect({0, 0}, {12, 4}, Color::White());
    // u goes from -1 to 2 over 12 units, so one tile is 4 units wide and edges lie at x = -6, -2,
    // 2 and 6. The negative start checks that u below zero wraps as well.
    mesh->SetMesh({{-6, -2}, {6, -2}, {6, 2}, {-6, 2}}, {0, 1, 2, 0, 2, 3}, {{-1, 0}, {2, 0}, {2, 1}, {-1, 1}});
    mesh->SetTexture(HalfAndHalf(TextureWrap::Repeat));
    Render();
    for (int tile = 0; tile < 3; ++tile) {
        const float left = -6.0f + tile * 4.0f;
        // One unit into a 4-unit tile is the middle of its red half, three units in the middle of
        // its blue half.
        EXPECT_TRUE(Near(PixelAt({left + 1.0f, 0.3f}), kRed)) << "tile " << tile;
        EXPECT_TRUE(Near(PixelAt({left + 3.0f, -0.3f}), kBlue)) << "tile " << tile;
    }
    EXPECT_GT(system->lastFrame().triangles, 2);  // cut along the tile edges
}

TEST_F(TextureTest, TilingCutsAlongBothAxesAndKeepsPerVertexColour) {
    // Two by two tiles of a checker: each tile's top-left texel is red.
    PixelBuffer checker = PixelBuffer::Checker(32, 32, 16, kRed, kBlue);
    auto texture = Texture::Create(std::move(checker));
    texture->SetWrap(TextureWrap::Repeat);
    auto* mesh = AddRect({0, 0}, {8, 8}, Color::White());
    // Two repeats over 8 units make tiles of 4 units. v is 2 at the bottom and 0 at the top, since
    // texture rows count downwards; this keeps each tile upright.
    mesh->SetMesh({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, {0, 1, 2, 0, 2, 3}, {{0, 2}, {2, 2}, {2, 0}, {0, 0}});
    mesh->SetTexture(texture);
    Render();
    // Each checker cell is 2 units wide, so the probes hit cell centres: red at (1, -1), blue at
    // (3, -1) and red again at (3, -3), each measured from the tile's top-left corner.
    for (const Vector2 tileTopLeft : {Vector2{-4, 4}, Vector2{0, 4}, Vector2{-4, 0}, Vector2{0, 0}}) {
        EXPECT_TRUE(Near(PixelAt(tileTopLeft + Vector2{1, -1}), kRed)) << tileTopLeft.x << "," << tileTopLeft.y;
        EXPECT_TRUE(Near(PixelAt(tileTopLeft + Vector2{3, -1}), kBlue)) << tileTopLeft.x << "," << tileTopLeft.y;
        EXPECT_TRUE(Near(PixelAt(tileTopLeft + Vector2{3, -3}), kRed)) << tileTopLeft.x << "," << tileTopLeft.y;
    }
}

// A mesh spanning hundreds of thousands of repeats is drawn whole, not cut
// into a piece per repeat (gigabytes of geometry, minutes a frame).
TEST_F(TextureTest, HugeRepeatingMeshIsDrawnWholeNotCutPerRepeat) {
    // The last value is close to the largest float, about 3.4e38. A tile count of that size fits
    // no 64-bit integer, and the product of two such counts is infinite.
    for (const float repeats : {20000.0f, 200000.0f, 3.0e38f}) {
        SCOPED_TRACE(repeats);
        auto* mesh = AddRect({0, 0}, {12, 4}, Color::White());
        mesh->SetMesh({{-6, -2}, {6, -2}, {6, 2}, {-6, 2}}, {0, 1, 2, 0, 2, 3},
                      {{0, 0}, {repeats, 0}, {repeats, repeats}, {0, repeats}});
        mesh->SetTexture(HalfAndHalf(TextureWrap::Repeat));
        Render();
        // The two triangles of the rectangle, passed on uncut.
        EXPECT_EQ(system->lastFrame().triangles, 2);
        // Takes the mesh away before the next round, whose triangle count is meant to cover its
        // own mesh only.
        mesh->gameObject().Destroy();
    }
}

TEST_F(TextureTest, TilesMeetWithoutSeams) {
    // Tiles whose edges fall between pixels, in a wide block and in thin
    // ledges a tile or two long: every pixel inside the mesh is the
    // texture's, none shows the background through a seam.
    const struct {
        Vector2 size;
        Vector2 uvFrom;
        Vector2 uvTo;
    } cases[] = {
        {{9.3f, 7.1f}, {0.37f, 0.21f}, {7.13f, 5.43f}},
        {{6.0f, 1.0f}, {0.0f, 0.2f}, {2.0f, 0.53f}},
        {{5.1f, 1.3f}, {0.61f, 0.9f}, {2.31f, 1.33f}},
        {{1.2f, 8.4f}, {0.1f, 0.45f}, {0.5f, 3.25f}},
    };
    auto texture = Texture::Create(PixelBuffer::Solid(16, 16, kRed));
    texture->SetWrap(TextureWrap::Repeat);
    for (const auto& c : cases) {
        ResetScene();
        const Vector2 h = c.size * 0.5f;
        auto* mesh = AddRect({0, 0}, c.size, Color::White());
        // The corners run bottom left, bottom right, top right, top left, and the coordinates
        // follow the same order. In the first case 9.3 units hold 6.76 repeats, so a tile is about
        // 1.38 units wide and its edges seldom meet a pixel border.
        mesh->SetMesh({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, {0, 1, 2, 0, 2, 3},
                      {c.uvFrom, {c.uvTo.x, c.uvFrom.y}, c.uvTo, {c.uvFrom.x, c.uvTo.y}});
        mesh->SetTexture(texture);
        Render();
        // Screen rows count downwards, so the world's top-left corner gives the smallest screen x
        // and y, and the bottom-right corner the largest.
        const Vector2 low = camera->WorldToScreenPoint({-h.x, h.y});
        const Vector2 high = camera->WorldToScreenPoint({h.x, -h.y});
        int seams = 0;
        // Stays 2 pixels inside the mesh, so that its outer edges, which may be partly background,
        // are not counted as seams.
        for (int y = static_cast<int>(low.y) + 2; y < static_cast<int>(high.y) - 2; ++y) {
            for (int x = static_cast<int>(low.x) + 2; x < static_cast<int>(high.x) - 2; ++x) {
                // The texture is one solid colour, so a pixel that is not red can only come from a
                // gap between tiles.
                seams += Near(Pixel(x, y), kRed) ? 0 : 1;
            }
        }
        EXPECT_EQ(seams, 0) << c.size.x << " x " << c.size.y;
    }
}

TEST_F(TextureTest, ClampedTextureIsStretchedNotTiled) {
    auto* mesh = AddRect({0, 0}, {12, 4}, Color::White());
    mesh->SetMesh({{-6, -2}, {6, -2}, {6, 2}, {-6, 2}}, {0, 1, 2, 0, 2, 3}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTexture(HalfAndHalf(TextureWrap::Clamp));
    Render();
    // Stretched once over 12 units, each half is 6 units wide and its middle lies at x = -3 or 3.
    EXPECT_TRUE(Near(PixelAt({-3, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({3, 0}), kBlue));
    EXPECT_EQ(system->lastFrame().triangles, 2);
}

TEST_F(TextureTest, ChangedPixelsAreUploadedAgain) {
    auto texture = Texture::Create(PixelBuffer::Solid(4, 4, kRed));
    AddRect({0, 0}, {4, 4}, Color::White())->SetTexture(texture);
    Render();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    // The mesh is not touched, so it must notice the change through the texture they share. The
    // new picture also has another size, so refilling a 4x4 copy would not be enough.
    texture->SetPixels(PixelBuffer::Solid(8, 8, kBlue));
    Render();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
}

TEST(TextureLoadTest, LoadsAPngResourceAndRefusesMissingOrBrokenOnes) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("qw_texture_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    PixelBuffer pixels = PixelBuffer::Gradient(3, 5, kRed, kBlue);
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile(root / "sprites" / "face.png", pixels, error)) << error;
    {
        // Written and closed before any loading, as the text may stay in the stream's buffer until
        // then. It lacks the PNG signature, so the file exists but cannot be decoded.
        std::FILE* f = std::fopen((root / "sprites" / "broken.png").string().c_str(), "wb");
        std::fputs("not a png", f);
        std::fclose(f);
    }
    // The resource root and the quiet flag are shared by the whole program. Both are put back
    // before the first ASSERT on the loaded textures, since a failing ASSERT leaves the test at
    // once and would pass the changed settings on to later tests.
    const auto previous = Resources::Root();
    Resources::SetRoot(root);
    Logger::SetQuiet(true);
    auto face = Texture::Load("sprites/face.png");
    auto missing = Texture::Load("sprites/none.png");
    auto broken = Texture::Load("sprites/broken.png");
    Logger::SetQuiet(false);
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);

    ASSERT_NE(face, nullptr);
    // A picture of 3 by 5 shows up swapped sides, which a square one would hide.
    EXPECT_EQ(face->width(), 3);
    EXPECT_EQ(face->height(), 5);
    // PNG loses nothing, so the colours are compared exactly. This reads the texture's own pixels,
    // which must outlive the deleted file.
    EXPECT_EQ(face->pixels().GetPixel(1, 0), pixels.GetPixel(1, 0));
    EXPECT_EQ(face->pixels().GetPixel(2, 4), pixels.GetPixel(2, 4));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(broken, nullptr);
}

TEST(PixelBufferTest, PatternsHaveTheirDefiningPixels) {
    // Without the last argument the gradient runs from the top row to the bottom one; false makes
    // it run from left to right.
    const PixelBuffer gradient = PixelBuffer::Gradient(2, 3, kRed, kBlue);
    EXPECT_EQ(gradient.GetPixel(1, 0), kRed);
    EXPECT_EQ(gradient.GetPixel(0, 2), kBlue);
    const PixelBuffer across = PixelBuffer::Gradient(3, 1, kRed, kBlue, false);
    EXPECT_EQ(across.GetPixel(2, 0), kBlue);

    // With cells of 2 pixels, (1, 1) is in the first cell, (2, 1) in the next one across, and (3,
    // 3) one further across and down, which brings the first colour back.
    const PixelBuffer checker = PixelBuffer::Checker(4, 4, 2, kRed, kBlue);
    EXPECT_EQ(checker.GetPixel(1, 1), kRed);
    EXPECT_EQ(checker.GetPixel(2, 1), kBlue);
    EXPECT_EQ(checker.GetPixel(3, 3), kRed);

    const PixelBuffer circle = PixelBuffer::SoftCircle(16, kRed, 0.5f);
    // The middle is solid and the corner lies outside the circle. (8, 1), just inside the top
    // edge, falls in the soft rim, so its alpha is between the two.
    EXPECT_FLOAT_EQ(circle.GetPixel(8, 8).a, 1.0f);
    EXPECT_FLOAT_EQ(circle.GetPixel(0, 0).a, 0.0f);
    EXPECT_GT(circle.GetPixel(8, 1).a, 0.0f);
    EXPECT_LT(circle.GetPixel(8, 1).a, 1.0f);

    // Noise is repeatable by seed and differs between seeds.
    const PixelBuffer a = PixelBuffer::Noise(8, 8, Color::Black(), Color::White(), 7);
    const PixelBuffer b = PixelBuffer::Noise(8, 8, Color::Black(), Color::White(), 7);
    const PixelBuffer c = PixelBuffer::Noise(8, 8, Color::Black(), Color::White(), 8);
    int same = 0, differentSeed = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Each comparison adds 1 when the pixels match. The same seed must match in all 64,
            // while two seeds may still agree in a few places by chance.
            same += a.GetPixel(x, y) == b.GetPixel(x, y);
            differentSeed += a.GetPixel(x, y) == c.GetPixel(x, y);
        }
    }
    EXPECT_EQ(same, 64);
    EXPECT_LT(differentSeed, 8);
}

}  // namespace
}  // namespace qw
