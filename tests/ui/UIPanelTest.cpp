#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderView.h"
#include "ui/UIArt.h"
#include "ui/UIPanel.h"

namespace qw {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Reaches the nine-slice drawing the panel uses.
struct PanelProbe : UIPanel {
    static void DrawBody(DrawList& list, const Rect& r, int radius) {
        DrawNineSlice(list, RenderView{Affine2{}, 1.0f, true}, UIArt::Panel(radius), r,
                      static_cast<float>(radius + 1), static_cast<float>(radius + 1), Color::White());
    }
    // `middle`: 0 stretched from the texture, 1 plain, 2 none.
    static void DrawSlices(DrawList& list, const std::shared_ptr<Texture>& texture, const Rect& r, float border,
                           Color tint, int middle) {
        const Middle how[] = {Middle::Textured, Middle::Plain, Middle::None};
        DrawNineSlice(list, RenderView{Affine2{}, 1.0f, true}, texture, r, border, border, tint, how[middle]);
    }
};

// A shaded triangle under everything, so that blending shows in every pixel.
void DrawBackdrop(DrawList& list) {
    const RenderVertex corners[] = {{{-40.0f, -30.0f}, Color(1, 0.1f, 0.2f), {}},
                                    {{kWidth + 60.0f, 20.0f}, Color(0.1f, 1, 0.3f), {}},
                                    {{90.0f, kHeight + 50.0f}, Color(0.2f, 0.3f, 1), {}}};
    const int indices[] = {0, 1, 2};
    list.Add(nullptr, corners, indices, Affine2{}, Color::White());
}

std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// What SDL draws for a nine-slice's middle stretched from its texture, the
// corners and edges left to the slices: an upright textured rectangle.
void DrawStretchedMiddle(DrawList& list, const std::shared_ptr<Texture>& texture, const Rect& r, float border,
                         Color tint) {
    const float bu = border / static_cast<float>(texture->width()), bv = border / static_cast<float>(texture->height());
    const float x0 = r.x + border, x1 = r.x + r.width - border, y0 = r.y + border, y1 = r.y + r.height - border;
    const RenderVertex corners[] = {{{x0, y0}, tint, {bu, bv}},
                                    {{x1, y0}, tint, {1 - bu, bv}},
                                    {{x1, y1}, tint, {1 - bu, 1 - bv}},
                                    {{x0, y1}, tint, {bu, 1 - bv}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    list.Add(texture, corners, indices, Affine2{}, Color::White());
}

// See-through middles drawn as plain rectangles, over a shaded backdrop:
// a panel's (told to, its texture's middle being white) and a shadow's (its
// middle found to be one colour) give every pixel SDL gives stretching the
// texture there, for faint, half and nearly solid tints.
TEST(UIPanelTest, SeeThroughPlainMiddlesBlendLikeTheStretchedTexture) {
    struct Case {
        const char* what;
        bool shadow;
        Rect rect;  // whole pixels, larger than its corners
        int radius;
        Color tint;
    };
    const Case cases[] = {
        {"a HUD chip", false, {20.0f, 20.0f, 160.0f, 88.0f}, 24, Color(1, 1, 1, 230.0f / 255.0f)},
        {"half a dark panel", false, {0.0f, 0.0f, 400.0f, 300.0f}, 8, Color(0.04f, 0.06f, 0.12f, 0.5f)},
        {"a panel fading in", false, {61.0f, 33.0f, 251.0f, 181.0f}, 30, Color(0.97f, 0.97f, 0.98f, 0.07f)},
        {"nearly solid", false, {100.0f, 120.0f, 90.0f, 60.0f}, 12, Color(0.3f, 0.8f, 0.6f, 0.99f)},
        {"a HUD chip's shadow", true, {4.0f, 10.0f, 192.0f, 120.0f}, 24, Color(1, 1, 1, 230.0f / 255.0f)},
        {"a shadow fading in", true, {45.0f, 23.0f, 283.0f, 213.0f}, 30, Color(1, 1, 1, 0.2f)},
        {"a solid panel's shadow", true, {80.0f, 100.0f, 130.0f, 100.0f}, 12, Color::White()},
    };
    constexpr int kSoftness = 16;
    for (const Case& c : cases) {
        const auto texture = c.shadow ? UIArt::Shadow(c.radius, kSoftness) : UIArt::Panel(c.radius);
        const float border = static_cast<float>(c.radius + 1 + (c.shadow ? kSoftness : 0));
        std::vector<uint32_t> frames[2];
        for (const bool plain : {false, true}) {
            auto target = RenderTarget::OpenHeadless(kWidth, kHeight, 1);
            ASSERT_NE(target, nullptr);
            DrawList list(target->renderer(), target->surface());
            DrawBackdrop(list);
            if (plain) {
                PanelProbe::DrawSlices(list, texture, c.rect, border, c.tint, c.shadow ? 0 : 1);
            } else {
                PanelProbe::DrawSlices(list, texture, c.rect, border, c.tint, 2);
                DrawStretchedMiddle(list, texture, c.rect, border, c.tint);
            }
            ASSERT_TRUE(list.Flush(SDL_Color{40, 40, 40, 255}));
            target->Present();
            frames[plain ? 1 : 0] = Pixels(target->surface());
        }
        ASSERT_EQ(frames[0].size(), frames[1].size()) << c.what;
        size_t differing = 0;
        for (size_t i = 0; i < frames[0].size(); ++i) {
            differing += (frames[0][i] & 0xFFFFFFu) != (frames[1][i] & 0xFFFFFFu) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << c.what;
    }
}

// A shadow's middle is left out only where the opaque panel drawn over it
// covers every pixel of it: drawn alone in white over black, the panel
// leaves none of those pixels dark; and a shadow moved out past the panel's
// edge is kept.
TEST(UIPanelTest, AShadowsMiddleIsLeftOutOnlyUnderThePanel) {
    struct Case {
        const char* what;
        Rect rect;
        int radius;
        Vector2 offset;
        bool hidden;
    };
    const Case cases[] = {
        {"the usual drop", {60.3f, 40.6f, 240.0f, 120.0f}, 24, {0.0f, 6.0f}, true},
        {"a small radius dropped by little", {30.0f, 50.0f, 150.0f, 90.0f}, 8, {0.0f, 3.0f}, true},
        {"dropped and moved right", {90.5f, 60.5f, 200.0f, 160.0f}, 30, {5.0f, 9.0f}, true},
        {"moved up and left", {100.0f, 80.0f, 160.0f, 100.0f}, 20, {-6.0f, -6.0f}, true},
        {"dropped past the panel's foot", {60.0f, 40.0f, 240.0f, 120.0f}, 24, {0.0f, 30.0f}, false},
        {"a small radius dropped far", {30.0f, 50.0f, 150.0f, 90.0f}, 8, {0.0f, 11.0f}, false},
        {"moved right past the corner", {60.0f, 40.0f, 240.0f, 120.0f}, 12, {16.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIPanel::HidesShadowMiddle(c.rect, static_cast<float>(c.radius), c.offset), c.hidden) << c.what;
        auto target = RenderTarget::OpenHeadless(kWidth, kHeight, 1);
        ASSERT_NE(target, nullptr);
        DrawList list(target->renderer(), target->surface());
        PanelProbe::DrawBody(list, c.rect, c.radius);
        ASSERT_TRUE(list.Flush(SDL_Color{0, 0, 0, 255}));
        target->Present();
        // The shadow's middle: the panel's, inside its corners, moved.
        const float inset = static_cast<float>(c.radius + 1);
        const int x0 = static_cast<int>(std::round(c.rect.x + inset + c.offset.x));
        const int y0 = static_cast<int>(std::round(c.rect.y + inset + c.offset.y));
        const int x1 = static_cast<int>(std::round(c.rect.x + c.rect.width - inset + c.offset.x));
        const int y1 = static_cast<int>(std::round(c.rect.y + c.rect.height - inset + c.offset.y));
        SDL_Surface* s = target->surface();
        int dark = 0;
        for (int y = y0 - 1; y <= y1; ++y) {
            for (int x = x0 - 1; x <= x1; ++x) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                dark += (row[x] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
            }
        }
        if (c.hidden) {
            EXPECT_EQ(dark, 0) << c.what << ": the panel leaves some of the shadow's middle showing";
        } else {
            EXPECT_GT(dark, 0) << c.what << ": the shadow's middle would be hidden after all";
        }
    }
}

}  // namespace
}  // namespace qw
