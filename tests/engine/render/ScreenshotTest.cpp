/*
 * Renders the showcase scene without a window, saves the frame as a PNG, decodes that file and
 * compares its size and two sample pixels with the scene's own colours. A second test checks that
 * saving returns false for a folder that does not exist and for a null renderer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Showcase.h"
#include "engine/Logger.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"

namespace qw {
namespace {

TEST(ScreenshotTest, SavesWhatTheRendererShowsAsAPng) {
    auto target = RenderTarget::OpenHeadless(640, 360);
    ASSERT_NE(target, nullptr);
    auto system = std::make_unique<RenderSystem>(*target);
    Scene scene;
    BuildShowcase(scene);
    ASSERT_TRUE(system->Render(scene));
    target->Present();

    const std::filesystem::path path = "render_showcase.png";
    // A file left by an earlier run could otherwise pass for this run's output.
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot::Save(target->renderer(), path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto image = PngCodec::Decode(bytes.str(), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 360);
    // Top-right corner is sky; the block's centre (world 4, 0.5) is sun yellow.
    const Color sky = image->GetPixel(630, 5);
    EXPECT_NEAR(sky.r, kSky.r, 0.01f);
    EXPECT_NEAR(sky.b, kSky.b, 0.01f);
    EXPECT_FLOAT_EQ(sky.a, 1.0f);
    // The camera shows 10 units over 360 rows, so 36 pixels a unit: x is 320 + 144 = 464, and y is
    // 180 - 18 = 162 because rows count downwards.
    const Color block = image->GetPixel(320 + 4 * 36, 180 - 18);
    EXPECT_NEAR(block.r, kSun.r, 0.01f);
    EXPECT_NEAR(block.g, kSun.g, 0.01f);
    EXPECT_NEAR(block.b, kSun.b, 0.01f);
    scene.Clear();
}

TEST(ScreenshotTest, FailureIsReportedNotHidden) {
    auto target = RenderTarget::OpenHeadless(32, 32);
    ASSERT_NE(target, nullptr);
    Logger::SetQuiet(true);
    EXPECT_FALSE(Screenshot::Save(target->renderer(), "no_such_folder/deeper/shot.png"));
    EXPECT_FALSE(Screenshot::Save(nullptr, "shot.png"));
    Logger::SetQuiet(false);
    // Save must not create folders on its way to failing.
    EXPECT_FALSE(std::filesystem::exists("no_such_folder"));
}

}  // namespace
}  // namespace qw
