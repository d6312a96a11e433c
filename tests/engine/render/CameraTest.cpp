/*
 * Checks how the camera maps between world units and pixels, and which camera counts as the main
 * one. The mapping cases go from world to screen and back through the same camera, then compare
 * its visible rectangle with its size and aspect. The main camera test changes one scene step by
 * step, so each expectation depends on the changes before it.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace qw {
namespace {

TEST(CameraTest, WorldAndScreenPointsMapBothWays) {
    struct Case {
        Vector2 cameraAt;
        float size;
        int width, height;
        Vector2 world;
        Vector2 screen;  // expected pixel, y down
    };
    // Pixels per unit are height / (2 * size). With 480 and size 2 that is 120, so one unit right
    // and up of the camera moves (320, 240) to (440, 120).
    const Case cases[] = {
        {{0, 0}, 5, 1000, 500, {0, 0}, {500, 250}},      // the camera's position is the centre
        {{0, 0}, 5, 1000, 500, {0, 5}, {500, 0}},        // half the height up is the top edge
        {{0, 0}, 5, 1000, 500, {-10, -5}, {0, 500}},     // aspect widens the view, not the size
        {{3, -2}, 2, 640, 480, {3, -2}, {320, 240}},
        {{3, -2}, 2, 640, 480, {4, -1}, {440, 120}},     // 120 px per unit, y flips
        {{-7.5f, 100}, 10, 1280, 720, {-7.5f, 110}, {640, 0}},
    };
    for (const Case& c : cases) {
        Scene scene;
        auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
        camera->transform().SetPosition(c.cameraAt);
        camera->SetOrthographicSize(c.size);
        camera->SetPixelSize(c.width, c.height);
        const Vector2 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
        const Vector2 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        const Rect view = camera->WorldBounds();
        EXPECT_NEAR(view.height, 2.0f * c.size, 1e-4f);
        // The product is a float before the integer height divides it, so the aspect is not
        // truncated: 2 * 5 * 1000 / 500 = 20.
        EXPECT_NEAR(view.width, 2.0f * c.size * c.width / c.height, 1e-3f);
        EXPECT_TRUE(view.Contains(c.cameraAt));
    }
}

TEST(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    Scene scene;
    // Main takes no scene, so this relies on no camera being alive from an earlier test.
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* first = scene.CreateObject("first")->AddComponent<Camera>();
    auto* second = scene.CreateObject("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    scene.Destroy(&second->gameObject());
    // The first camera is enabled again, but its object is still inactive, so nothing qualifies
    // once the second is gone.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace qw
