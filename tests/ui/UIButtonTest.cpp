/*
 * Checks that direction icons on a button swap when the layout runs right to left, by comparing
 * rendered pixels instead of asking the button what it chose. Each drawing builds its own scene
 * and headless target, lays out, draws, flushes and presents, and then copies the surface. A
 * mirrored drawing must equal, pixel for pixel, the left-to-right drawing of the icon it should
 * look like.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderView.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"

namespace qw {
namespace {

constexpr int kSide = 200;

// The pixels of one centred button showing `icon`, laid out left to right or mirrored.
std::vector<uint32_t> DrawButton(const std::string& icon, bool rightToLeft) {
    Scene scene;
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<UICanvas>();
    canvas->SetScreenSize(kSide, kSide);
    auto* button = scene.CreateObject("Button", &canvas->gameObject())->AddComponent<UIButton>();
    button->Size = {160, 120};
    button->Icon = icon;
    button->IconColor = Color(0.1f, 0.1f, 0.2f);
    // This flag is shared by all widgets, so it is set just for the layout and drawing and put
    // back on both ways out; otherwise it would mirror the next drawing too.
    Widget::s_rightToLeft = rightToLeft;
    canvas->Layout();
    auto target = RenderTarget::OpenHeadless(kSide, kSide, 1);
    EXPECT_NE(target, nullptr);
    if (target == nullptr) {
        Widget::s_rightToLeft = false;
        return {};
    }
    DrawList list(target->renderer(), target->surface());
    button->Draw(list, RenderView{Affine2{}, 1.0f, true});
    Widget::s_rightToLeft = false;
    EXPECT_TRUE(list.Flush(SDL_Color{40, 40, 40, 255}));
    target->Present();
    std::vector<uint32_t> pixels;
    const SDL_Surface* s = target->surface();
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which counts bytes, but only `w` pixels are copied, so
        // padding at a row's end cannot upset the comparison.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        pixels.insert(pixels.end(), row, row + s->w);
    }
    scene.Clear();
    return pixels;
}

// Right to left, "next" lies to the left: the arrows that point forward and
// back turn round with the layout, and icons without a direction stay.
TEST(UIButtonTest, ArrowsTurnRoundWithARightToLeftLayout) {
    Logger::SetQuiet(true);
    struct Case {
        const char* icon;
        bool rightToLeft;
        const char* looksLike;
    };
    const Case cases[] = {
        {"next", true, "previous"},
        {"previous", true, "next"},
        {"retry", true, "retry"},
        {"next", false, "next"},
    };
    for (const Case& c : cases) {
        const auto drawn = DrawButton(c.icon, c.rightToLeft);
        EXPECT_FALSE(drawn.empty()) << c.icon;
        EXPECT_EQ(drawn, DrawButton(c.looksLike, false)) << c.icon << (c.rightToLeft ? " right to left" : "");
    }
    // Without this the swaps above would also pass if both arrows drew the same picture, or none.
    EXPECT_NE(DrawButton("next", false), DrawButton("previous", false));
}

}  // namespace
}  // namespace qw
