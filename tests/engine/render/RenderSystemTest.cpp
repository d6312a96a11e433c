/*
 * Renders small scenes through RenderSystem into the fixture's headless target, then checks pixels
 * read back from it and the counters of lastFrame(). Samples are taken either in world units,
 * through the camera, or directly in pixels. They describe the last Render, and PixelAt uses the
 * camera's present pose, so the camera must not move between a render and its samples.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace qw {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

using RenderSystemTest = RenderFixture;

TEST_F(RenderSystemTest, MeshAppearsWhereTheCameraSaysAndFollowsItsObject) {
    // The square covers x 1 to 3 and y 0 to 2, so (1.2, 1.8) lies just inside a corner and (3.3,
    // 1) is three pixels past the right edge.
    MeshRenderer* mesh = AddRect({2, 1}, {2, 2}, kRed);
    Render();
    EXPECT_TRUE(Near(PixelAt({2, 1}), kRed));
    EXPECT_TRUE(Near(PixelAt({1.2f, 1.8f}), kRed));
    EXPECT_TRUE(Near(PixelAt({-2, -1}), kBackground));
    EXPECT_TRUE(Near(PixelAt({3.3f, 1}), kBackground));

    // Rotating a long bar a quarter turn moves its ends from x to y.
    mesh->SetMesh({{-3, -0.5f}, {3, -0.5f}, {3, 0.5f}, {-3, 0.5f}}, {0, 1, 2, 0, 2, 3});
    mesh->transform().SetPosition(Vector2{0, 0});
    mesh->transform().SetRotation(90.0f);
    // Moving the camera as well shows that the view follows it: the turned bar reaches y = 3, and
    // its sample at y = 2.5 now lies 1.5 units above the centre, in pixel row 45.
    camera->transform().SetPosition(Vector2{0, 1});
    Render();
    EXPECT_TRUE(Near(PixelAt({0, 2.5f}), kRed));
    EXPECT_TRUE(Near(PixelAt({2.5f, 0}), kBackground));
}

TEST_F(RenderSystemTest, FarObjectsFirstThenSortingOrderThenCreation) {
    struct Case {
        const char* what;
        float zA;
        int orderA;
        float zB;
        int orderB;
        Color onTop;  // A is red, created first; B is blue
    };
    // A smaller z is nearer. Sorting order decides only between equal depths, and creation order
    // only when both are equal.
    const Case cases[] = {
        {"nearer wins", -1, 0, 0, 0, kRed},
        {"farther loses even with higher order", 0, 0, 2, 9, kRed},
        {"higher order wins at equal depth", 0, 1, 0, 0, kRed},
        {"lower order loses at equal depth", 0, -1, 0, 0, kBlue},
        {"later creation wins a tie", 0, 0, 0, 0, kBlue},
    };
    for (const Case& c : cases) {
        // Without this the rectangles of earlier rows would still be in the scene and could cover
        // the samples.
        ResetScene();
        AddRect({0, 0}, {4, 4}, kRed, c.zA, c.orderA);
        AddRect({1, 0}, {4, 4}, kBlue, c.zB, c.orderB);
        Render();
        // A spans x -2 to 2 and B -1 to 3. The sample at 0.5 lies in the overlap and shows who is
        // on top; those at -1.5 and 2.5 lie in one rectangle each and prove that both were drawn.
        EXPECT_TRUE(Near(PixelAt({0.5f, 0}), c.onTop)) << c.what;
        EXPECT_TRUE(Near(PixelAt({-1.5f, 0}), kRed)) << c.what;
        EXPECT_TRUE(Near(PixelAt({2.5f, 0}), kBlue)) << c.what;
    }
}

TEST_F(RenderSystemTest, DepthComesFromTheWholeParentChain) {
    MeshRenderer* child = AddRect({0, 0}, {4, 4}, kRed, 0.0f);
    GameObject* farParent = scene.CreateObject("far");
    farParent->transform().SetLocalPosition(Vector3(0, 0, 5));
    // Passing false keeps the local position, so world z becomes 0 + 5. Sorted by its own z of 0,
    // the red one would wrongly cover the blue one at 1.
    child->transform().SetParent(farParent, false);
    AddRect({0, 0}, {2, 2}, kBlue, 1.0f);  // nearer than the child's world z of 5
    Render();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    EXPECT_TRUE(Near(PixelAt({1.5f, 1.5f}), kRed));
}

TEST_F(RenderSystemTest, OffscreenRenderersAreCulledAndHiddenOnesSkipped) {
    AddRect({0, 0}, {1, 1}, kRed);
    AddRect({30, 0}, {1, 1}, kRed);
    AddRect({0, -20}, {1, 1}, kRed);
    AddRect({2, 2}, {1, 1}, kGreen)->SetVisible(false);
    AddRect({-2, 2}, {1, 1}, kGreen)->gameObject().SetActive(false);
    Render();
    // The view spans x -8 to 8 and y -6 to 6, so the rectangles at x = 30 and y = -20 are culled.
    // The invisible and the inactive one count as neither drawn nor culled.
    EXPECT_EQ(system->lastFrame().drawn, 1);
    EXPECT_EQ(system->lastFrame().culled, 2);
    EXPECT_TRUE(Near(PixelAt({2, 2}), kBackground));
    EXPECT_TRUE(Near(PixelAt({-2, 2}), kBackground));
}

TEST_F(RenderSystemTest, ConsecutiveTrianglesSharingATextureGoInOneCall) {
    auto dots = Texture::Create(PixelBuffer::Solid(8, 8, kGreen));
    for (int i = 0; i < 6; ++i) {
        AddRect({-6.0f + i * 2, 0}, {1, 1}, kRed, 0.0f, 0);
    }
    for (int i = 0; i < 3; ++i) {
        AddRect({-6.0f + i * 2, 3}, {1, 1}, Color::White(), 0.0f, 1)->SetTexture(dots);
    }
    // Order 2 puts this plain rectangle after the textured ones, so it cannot join the first six
    // and needs a third batch. Ten rectangles of two triangles give the 20.
    AddRect({0, -3}, {1, 1}, kRed, 0.0f, 2);
    Render();
    EXPECT_EQ(system->lastFrame().batches, 3);
    EXPECT_EQ(system->lastFrame().triangles, 20);
    EXPECT_TRUE(Near(PixelAt({-6, 3}), kGreen));
}

TEST_F(RenderSystemTest, OverlayIsInPixelsAndDrawnOverTheWorld) {
    // Fills the view, and is nearer and higher in order than anything else, so only the overlay
    // rule can put the panel on top.
    AddRect({0, 0}, {16, 12}, kRed, -100.0f, 1000);
    GameObject* panel = scene.CreateObject("panel");
    panel->transform().SetLocalPosition(Vector2{20, 30});  // pixels, y down
    auto* sprite = panel->AddComponent<SpriteRenderer>();
    sprite->SetScreenSpace(true);
    sprite->SetSize({10, 20});
    sprite->SetPivot({0, 0});
    sprite->SetColor(kBlue);
    Render();
    // With its pivot at (0, 0) the panel covers x 20 to 30 and y 30 to 50. The last two samples
    // lie just left of it and just below it.
    EXPECT_TRUE(Near(Pixel(22, 32), kBlue));
    EXPECT_TRUE(Near(Pixel(28, 48), kBlue));
    EXPECT_TRUE(Near(Pixel(18, 32), kRed));
    EXPECT_TRUE(Near(Pixel(22, 52), kRed));
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheOverlayIsDrawn) {
    camera->SetEnabled(false);
    AddRect({0, 0}, {16, 12}, kRed);
    auto* sprite = scene.CreateObject("panel")->AddComponent<SpriteRenderer>();
    sprite->SetScreenSpace(true);
    sprite->SetSize({40, 40});
    sprite->transform().SetLocalPosition(Vector2{80, 60});
    sprite->SetColor(kGreen);
    Render();
    EXPECT_TRUE(Near(Pixel(80, 60), kGreen));
    // The red rectangle would cover this pixel if the world were still drawn.
    EXPECT_TRUE(Near(Pixel(10, 10), Color::Black()));
}

TEST_F(RenderSystemTest, MalformedIndicesAreSkippedNotRead) {
    MeshRenderer* mesh = AddRect({0, 0}, {4, 4}, kRed);
    // The second triangle points past the vertices; the trailing pair is no triangle.
    mesh->SetMesh({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {0, 1, 2, 0, 2, 9, 1, 2});
    Render();
    // Only 0, 1, 2 survives: index 9 exceeds the four vertices, and 1, 2 is incomplete. The sample
    // at (-1.5, 1) lies in the half that the second triangle would have filled with index 3.
    EXPECT_EQ(system->lastFrame().triangles, 1);
    EXPECT_TRUE(Near(PixelAt({1.5f, -1}), kRed));
    EXPECT_TRUE(Near(PixelAt({-1.5f, 1}), kBackground));
}

}  // namespace
}  // namespace qw
