#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"

namespace qw {
namespace {

// Both kinds of target draw and read back the same frame; tests run with
// SDL's dummy video driver, so the window kind needs no display either.
TEST(RenderTargetTest, WindowAndHeadlessTargetsDrawTheSameFrame) {
    for (const bool windowed : {false, true}) {
        auto target = windowed ? RenderTarget::OpenWindow("Quillowa", 96, 64, false) : RenderTarget::OpenHeadless(96, 64);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        EXPECT_EQ(target->headless(), !windowed);
        EXPECT_EQ(target->surface() != nullptr, !windowed);
        EXPECT_EQ(target->width(), 96);
        EXPECT_EQ(target->height(), 64);
        {
            RenderSystem system(target->renderer());
            Scene scene;
            scene.CreateObject("camera")->AddComponent<Camera>()->SetBackgroundColor(Color(0, 1, 0));
            ASSERT_TRUE(system.Render(scene));
            const auto pixels = Screenshot::Capture(target->renderer());
            target->Present();
            ASSERT_TRUE(pixels);
            EXPECT_EQ(pixels->width(), 96);
            EXPECT_EQ(pixels->GetPixel(50, 30), Color(0, 1, 0));
        }
    }
}

}  // namespace
}  // namespace qw
