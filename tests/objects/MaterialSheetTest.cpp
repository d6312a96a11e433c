#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ShatterScene.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextRenderer.h"
#include "objects/PolyCreate.h"
#include "objects/TouchItLookTextures.h"

namespace qw {
namespace {

constexpr Color kSky{0.56f, 0.77f, 0.93f};

// A pixel as the player sees it over the sky.
Color OverSky(Color c) { return Color::Lerp(kSky, c.WithAlpha(1.0f), c.a); }

// How far apart two looks are as seen over the sky: the mean difference of
// their pixels, in 0..1.
float Apart(const PixelBuffer& a, const PixelBuffer& b) {
    float sum = 0.0f;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Color p = OverSky(a.GetPixel(x, y));
            const Color q = OverSky(b.GetPixel(x, y));
            sum += (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b)) / 3.0f;
        }
    }
    return sum / static_cast<float>(a.width() * a.height());
}

PixelBuffer Pixels(const TouchItMaterialLook& look) {
    return TouchItLookTextures::Draw(look.Texture, look.BaseColor, look.PatternColor);
}

// Materials that act differently must not look alike: the ones a player
// reads at a glance (sticks or not, moves or not, hurts, bounces, slides)
// are each clearly apart from every other.
TEST(MaterialLooks, MaterialsThatActDifferentlyLookApart) {
    test::ShatterScene s;
    const char* kinds[] = {"Ground", "Rock", "Metal", "Stone", "Wood", "Ice", "Rubber", "Hazard", "Glass", "Goal"};
    for (const char* a : kinds) {
        for (const char* b : kinds) {
            if (std::string(a) < std::string(b)) {
                SCOPED_TRACE(std::string(a) + " and " + b);
                EXPECT_GT(Apart(Pixels(*s.Material(a)->Material), Pixels(*s.Material(b)->Material)), 0.06f);
            }
        }
    }
    // Rock sticks and metal does not: the pair a player most needs to tell apart.
    EXPECT_GT(Apart(Pixels(*s.Material("Rock")->Material), Pixels(*s.Material("Metal")->Material)), 0.15f);
}

// Every pattern repeats without a seam: a tile's wrap-around edge differs
// from its neighbour no more than neighbouring pixels inside it do.
TEST(MaterialLooks, EveryPatternTilesWithoutASeam) {
    test::ShatterScene s;
    std::set<std::string> seen;
    for (const auto& m : s.materials.Materials) {
        // A magnet's two poles span the whole object instead of repeating.
        if (!m->Material || m->Material->Texture == "poles" || !seen.insert(m->Material->Texture).second) {
            continue;
        }
        SCOPED_TRACE(m->Material->Texture);
        const PixelBuffer px = Pixels(*m->Material);
        const int n = px.width();
        auto step = [&](int x0, int y0, int x1, int y1) {
            const Color p = px.GetPixel(x0, y0);
            const Color q = px.GetPixel(x1, y1);
            return std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
        };
        float seam = 0.0f, inside = 0.0f;
        for (int i = 0; i < n; ++i) {
            seam += step(n - 1, i, 0, i) + step(i, n - 1, i, 0);
            inside += step(n / 2 - 1, i, n / 2, i) + step(i, n / 2 - 1, i, n / 2);
        }
        EXPECT_LE(seam, inside * 1.5f + 0.5f);
    }
}

// Every material of the table as the game draws it (fill, pattern and
// outline at play size), named, side by side in material_contact_sheet.png
// next to the tests, for a person to look over.
TEST(MaterialLooks, ContactSheetShowsEveryMaterial) {
    test::ShatterScene s;
    constexpr int kWidth = 1600;
    constexpr int kColumns = 8;
    constexpr float kPixelsPerUnit = 32.0f;
    constexpr float kCell = 6.0f;  // world units a material takes, with its name
    const int rows = (static_cast<int>(s.materials.Materials.size()) + kColumns - 1) / kColumns;
    const int height = static_cast<int>(static_cast<float>(rows) * kCell * kPixelsPerUnit);
    std::unique_ptr<RenderTarget> target = RenderTarget::OpenHeadless(kWidth, height, 1);
    ASSERT_NE(target, nullptr);
    RenderSystem system(*target);
    Camera* camera = s.scene.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(static_cast<float>(height) / 2.0f / kPixelsPerUnit);
    camera->SetBackgroundColor(kSky);
    camera->transform().SetPosition(Vector3(kWidth / 2.0f / kPixelsPerUnit, -static_cast<float>(height) / 2.0f / kPixelsPerUnit, -10));
    int i = 0;
    for (const auto& m : s.materials.Materials) {
        const float column = static_cast<float>(kWidth) / kPixelsPerUnit / kColumns;
        const Vector2 corner(static_cast<float>(i % kColumns) * column + (column - 3.6f) / 2.0f,
                             -static_cast<float>(i / kColumns) * kCell);
        GameObject* o = s.scene.CreateObject(m->Name);
        o->transform().SetPosition(Vector3(corner + Vector2(1.8f, -2.4f), 0.0f));
        PolyCreate::CreatePolyMesh(*o, test::ShatterScene::Box(4.0f, 3.6f), *m);
        GameObject* label = s.scene.CreateObject(m->Name + " label");
        label->transform().SetPosition(Vector3(corner + Vector2(1.8f, -5.0f), -1.0f));
        auto* text = label->AddComponent<TextRenderer>();
        text->SetText(m->Name);
        text->SetHeight(0.7f);
        text->SetColor(Color(0.1f, 0.12f, 0.16f));
        ++i;
    }
    ASSERT_TRUE(system.Render(s.scene));
    target->Present();
    const std::optional<PixelBuffer> frame = Screenshot::Capture(target->renderer());
    ASSERT_TRUE(frame);
    std::string error;
    ASSERT_TRUE(PngCodec::WriteFile("material_contact_sheet.png", *frame, error)) << error;
    s.scene.Clear();
}

}  // namespace
}  // namespace qw
