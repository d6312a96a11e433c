#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>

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
};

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
