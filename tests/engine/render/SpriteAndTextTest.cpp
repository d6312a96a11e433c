/*
 * Draws sprites and text through the shared render fixture and checks the resulting pixels, bounds
 * and counters. The sprite tests cover orientation, flipping, the pivot and both coordinate
 * spaces. The text tests cover glyph drawing, alignment, a missing font and the reuse of rendered
 * glyphs, which shows in renderCount. That counter and the bounds are read after Render, since
 * drawing is what prepares the glyphs.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Logger.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

namespace qw {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};

using SpriteAndTextTest = RenderFixture;

TEST_F(SpriteAndTextTest, SpriteShowsItsTextureUprightAndFlips) {
    // Top-left red, top-right blue, bottom-left green, bottom-right yellow.
    PixelBuffer quarters(32, 32);
    // Four different colours let a single pixel tell which quarter has landed there, and so which
    // flips took place.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            quarters.SetPixel(x, y, y < 16 ? (x < 16 ? kRed : kBlue) : (x < 16 ? kGreen : kYellow));
        }
    }
    auto texture = Texture::Create(std::move(quarters));

    struct Case {
        bool screenSpace, flipX, flipY;
        Color topLeft;
    };
    // The colour is the quarter that ends up top left: flipping in x brings the blue one over,
    // flipping in y the green one, both together the yellow one. Both spaces must agree.
    const Case cases[] = {
        {false, false, false, kRed}, {false, true, false, kBlue}, {false, false, true, kGreen}, {false, true, true, kYellow},
        {true, false, false, kRed},  {true, true, false, kBlue},  {true, false, true, kGreen},  {true, true, true, kYellow},
    };
    for (const Case& c : cases) {
        ResetScene();
        auto* sprite = scene.CreateObject("sprite")->AddComponent<SpriteRenderer>();
        sprite->SetTexture(texture);
        sprite->SetFlip(c.flipX, c.flipY);
        sprite->SetScreenSpace(c.screenSpace);
        // The same screen square either way: world centre (0,0) size 4, or pixels.
        if (c.screenSpace) {
            // The view has 10 pixels a unit and its centre at (80, 60), so 40 pixels there match
            // the 4 units of the world case.
            sprite->SetSize({40, 40});
            sprite->transform().SetPosition(Vector2{80, 60});
        } else {
            sprite->SetSize({4, 4});
        }
        Render();
        // The square spans x 60 to 100 and y 40 to 80, so (70, 50) is the middle of its top-left
        // quarter, far from the colour borders.
        EXPECT_TRUE(Near(Pixel(70, 50), c.topLeft)) << c.screenSpace << c.flipX << c.flipY;
    }
}

TEST_F(SpriteAndTextTest, PivotPlacesTheSpriteOnItsObject) {
    auto* sprite = scene.CreateObject("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSize({2, 1});
    sprite->SetPivot({0, 0});  // bottom-left corner on the object
    sprite->SetColor(kRed);
    sprite->transform().SetPosition(Vector2{1, 1});
    Render();
    // With the corner on (1, 1) the sprite spans x 1 to 3 and y 1 to 2. A centred pivot would give
    // x 0 to 2 and y 0.5 to 1.5 and miss this point. The next two points lie just left of and just
    // below the sprite.
    EXPECT_TRUE(Near(PixelAt({2.8f, 1.8f}), kRed));
    EXPECT_TRUE(Near(PixelAt({0.8f, 1.5f}), kBackground));
    EXPECT_TRUE(Near(PixelAt({2, 0.8f}), kBackground));
}


TEST_F(SpriteAndTextTest, TextRendersGlyphPixelsWithARealFontAndCachesThem) {
    auto* text = scene.CreateObject("label")->AddComponent<TextRenderer>();
    text->SetText("Quillowa");
    text->SetHeight(2.0f);
    text->SetColor(kYellow);
    Render();
    ASSERT_EQ(text->renderCount(), 1);
    int lit = 0, litLeft = 0, litRight = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The wide tolerance also counts glyph edge pixels that are blended a little with the
            // background.
            if (Near(Pixel(x, y), kYellow, 40)) {
                ++lit;
                litLeft += x < kWidth / 2;
                litRight += x >= kWidth / 2;
            }
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_GT(litLeft, 20);  // centred on the object
    EXPECT_GT(litRight, 20);
    const Vector2 size = text->size();
    EXPECT_NEAR(size.y, 2.0f, 0.3f);
    // Eight letters on one line must come out clearly wider than high.
    EXPECT_GT(size.x, size.y * 2);

    // A new colour or another frame reuses the glyphs; new text or zoom renders them again.
    text->SetColor(kRed);
    Render();
    Render();
    EXPECT_EQ(text->renderCount(), 1);
    text->SetText("Climb");
    Render();
    EXPECT_EQ(text->renderCount(), 2);
    // Zooming changes how many pixels a world unit gets, so glyphs made for the old size no longer
    // fit although text and height are the same.
    camera->SetOrthographicSize(3.0f);
    Render();
    EXPECT_EQ(text->renderCount(), 3);
}

TEST_F(SpriteAndTextTest, TextAlignmentPutsTheBlockOnTheRightSide) {
    struct Case {
        TextAlignment alignment;
        bool leftLit, rightLit;
    };
    // Left alignment starts the block at the object, so it reaches only to the right; right
    // alignment is the mirror image, and centring reaches both ways.
    const Case cases[] = {{TextAlignment::Left, false, true}, {TextAlignment::Right, true, false}, {TextAlignment::Center, true, true}};
    for (const Case& c : cases) {
        ResetScene();
        auto* text = scene.CreateObject("label")->AddComponent<TextRenderer>();
        text->SetText("MMMM");
        text->SetAlignment(c.alignment);
        Render();
        const Rect b = *text->Bounds();
        // Compares the world bounds, not pixels. The object is at x = 0, and the half unit of
        // margin keeps small offsets at the block's edge from counting as a side.
        EXPECT_EQ(b.x < -0.5f, c.leftLit) << static_cast<int>(c.alignment);
        EXPECT_EQ(b.x + b.width > 0.5f, c.rightLit) << static_cast<int>(c.alignment);
    }
}

TEST_F(SpriteAndTextTest, MissingFontDrawsNothingAndSaysSo) {
    auto* text = scene.CreateObject("label")->AddComponent<TextRenderer>();
    text->SetText("Hello");
    text->SetFont("NoSuchFace");
    Logger::SetQuiet(true);
    Render();
    Logger::SetQuiet(false);
    EXPECT_EQ(text->renderCount(), 0);
    // No other face may step in for the unknown one: the label is the only thing drawn here, so a
    // substitute would show up as triangles.
    EXPECT_EQ(system->lastFrame().triangles, 0);
}

}  // namespace
}  // namespace qw
