/*
 * Draws three coloured bars, runs the grey pass over the frame and compares the pixels with a luma
 * blend worked out here. Each case picks the blend and whether the pass works on the target itself
 * or through its renderer. The order is fixed: render, apply the pass, present, then read pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderFixture.h"
#include "fx/GreyScalePass.h"

namespace qw {

namespace {

struct GreyCase {
    const char* name;
    bool throughRenderer;  // read back and drawn over, as for a window
    float blend;
};

class GreyScaleTest : public RenderFixture, public ::testing::WithParamInterface<GreyCase> {};

TEST_P(GreyScaleTest, ColouredFrameTurnsGrey) {
    const GreyCase& c = GetParam();
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 1.0f, 1}};
    for (int i = 0; i < 3; ++i) {
        AddRect({-5.0f + 5.0f * static_cast<float>(i), 0.0f}, {4.0f, 8.0f}, colours[i]);
    }
    ASSERT_TRUE(system->Render(scene));
    GreyScalePass pass;
    ASSERT_TRUE(c.throughRenderer ? pass.Apply(target->renderer(), c.blend) : pass.Apply(*target, c.blend));
    target->Present();
    for (int i = 0; i < 3; ++i) {
        const SDL_Color got = PixelAt({-5.0f + 5.0f * static_cast<float>(i), 0.0f});
        const Color& want = colours[i];
        // For the red bar luma is 0.299*0.9 + 0.587*0.1 + 0.114*0.1 = 0.339. A blend of 0.5 then
        // expects red (0.9 + 0.339) / 2 = 0.62, and a blend of 0 expects the bar unchanged.
        const float luma = 0.299f * want.r + 0.587f * want.g + 0.114f * want.b;
        const Color expect = Color::Lerp(want, Color(luma, luma, luma, 1), c.blend);
        EXPECT_TRUE(Near(got, expect, 6)) << c.name << " bar " << i << ": " << int(got.r) << "," << int(got.g) << ","
                                          << int(got.b);
        // Compares the channels with each other, because closeness to the expected grey alone
        // would still let a faint tint through.
        if (c.blend == 1.0f) {
            EXPECT_LE(std::abs(got.r - got.g), 2);
            EXPECT_LE(std::abs(got.g - got.b), 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, GreyScaleTest,
                         ::testing::Values(GreyCase{"SurfaceFull", false, 1.0f}, GreyCase{"SurfaceHalf", false, 0.5f},
                                           GreyCase{"RendererFull", true, 1.0f}, GreyCase{"RendererHalf", true, 0.5f},
                                           GreyCase{"Off", false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace qw
