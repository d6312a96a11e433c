#include "engine/render/RenderFixture.h"

namespace qw {
namespace {

constexpr int kScenery = 17;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The camera at (0, 4) with an eye 10 units in front of depth 0: a thing at
// depth 10 shows at half its size, halfway to the view's centre.
class PerspectiveLayerTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera->transform().SetPosition(Vector2(0, 4));
        camera->SetPerspective(1u << kScenery, 10.0f);
        camera->SetPixelSize(kWidth, kHeight);
    }
    MeshRenderer* AddScenery(Vector2 centre, Vector2 size, Color color, float z) {
        MeshRenderer* r = AddRect(centre, size, color, z);
        r->gameObject().SetLayer(kScenery);
        return r;
    }
};

TEST_F(PerspectiveLayerTest, TheCameraScalesADepthAroundItsCentre) {
    const struct {
        float z;
        float scale;
    } cases[] = {{0, 1}, {10, 0.5f}, {30, 0.25f}, {-5, 2}, {-10, 0}, {-20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(camera->PerspectiveScale(c.z), c.scale, 1e-5f);
        if (c.scale > 0) {
            const Rect view = camera->WorldBoundsAtDepth(c.z);
            EXPECT_NEAR(view.height, 12.0f / c.scale, 1e-3f);
            EXPECT_NEAR(view.y + view.height / 2, 4.0f, 1e-3f) << "centred on the camera";
            // A world point maps to where the perspective puts it.
            const Vector2 screen = camera->WorldToScreenAtDepth(c.z).Apply({2, 4});
            EXPECT_NEAR(screen.x, 80 + 20 * c.scale, 1e-3f);
            EXPECT_NEAR(screen.y, 60, 1e-3f);
        } else {
            EXPECT_EQ(camera->WorldBoundsAtDepth(c.z).width, 0.0f) << "nothing at or behind the eye";
        }
    }
    EXPECT_TRUE(camera->IsPerspectiveLayer(kScenery));
    EXPECT_FALSE(camera->IsPerspectiveLayer(0));
    EXPECT_FALSE(camera->IsPerspectiveLayer(40));
}

TEST_F(PerspectiveLayerTest, SceneryIsDrawnAtItsDepthAndPlayObjectsOrthographically) {
    // Both 4 units wide, centred at (4, 4): the play object covers x 2..6,
    // the scenery at depth 10 half of that, x 1..3 around the camera's x 0.
    AddScenery({4, 4}, {4, 4}, kGreen, 10);
    AddRect({4, 4}, {4, 4}, kRed, 0);
    Render();
    const Vector2 world[] = {{1.5f, 4}, {2.5f, 4}, {5.5f, 4}, {7, 4}};
    const Color want[] = {kGreen, kRed, kRed, kBackground};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(PixelAt(world[i]), want[i]));
    }
}

TEST_F(PerspectiveLayerTest, FarSceneryMovesLessThanTheCamera) {
    AddScenery({0, 0}, {2, 2}, kGreen, 30);  // a quarter of the motion
    camera->transform().SetPosition(Vector2(0, 0));
    Render();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kGreen));
    camera->transform().SetPosition(Vector2(0, 8));
    Render();
    // Seen from 8 units higher it sits 2 view units below the centre.
    EXPECT_TRUE(Near(Pixel(80, 80), kGreen));
    EXPECT_TRUE(Near(Pixel(80, 60), kBackground));
}

TEST_F(PerspectiveLayerTest, SceneryOutsideItsDepthsViewIsCulled) {
    // Inside the orthographic view, but at depth 10 the view is twice as wide
    // around x 0; 30 units out is beyond it.
    AddScenery({30, 4}, {2, 2}, kGreen, 10);
    AddScenery({12, 4}, {2, 2}, kGreen, 10);  // in view at depth 10 only
    Render();
    EXPECT_EQ(system->lastFrame().culled, 1);
    EXPECT_EQ(system->lastFrame().drawn, 1);
}

}  // namespace
}  // namespace qw
