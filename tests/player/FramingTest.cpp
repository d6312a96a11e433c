#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GroundedCharacter.h"
#include "input/CameraLevelFraming.h"
#include "input/CameraRig.h"
#include "input/CameraTargeter.h"

namespace qw {
namespace {

// The strongest pull in every direction makes the camera look ahead, but the
// character (where the path starts) stays inside the view by the framing
// margin, in landscape and in portrait.
TEST(AimFraming, TheStrongestPullKeepsTheCharacterInView) {
    const struct {
        int width, height;
    } screens[] = {{1280, 704}, {704, 1280}};
    for (const auto& screen : screens) {
        for (int step = 0; step < 8; ++step) {
            const float angle = static_cast<float>(step) * kPi / 4.0f;
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", aim at " +
                         std::to_string(step * 45) + " degrees");
            test::GroundedCharacter s;
            s.camera->SetPixelSize(screen.width, screen.height);
            s.camera->SetOrthographicSize(static_cast<float>(screen.height) / 2.0f / test::ControllerScene::kPixelsPerUnit);
            s.camera->gameObject().AddComponent<CameraRig>();
            s.scene.Find("Managers")->AddComponent<CameraTargeter>();
            CameraTargeter::SetTarget(s.character->transform());
            s.Frames(2);
            const Vector2 at = s.character->transform().position2D();
            // Far past the cap on the launch speed: the strongest pull there is.
            s.Drag(at, at - Vector2(std::cos(angle), std::sin(angle)) * 80.0f);
            ASSERT_TRUE(s.character->Slingshot()->TrajectoryVisible());
            float closest = 1e9f;
            for (int frame = 0; frame < 120; ++frame) {
                s.Frames(1);
                const Vector2 p = s.camera->WorldToScreenPoint(s.character->transform().position2D());
                const float r = s.character->ScaledRadius() * s.camera->pixelsPerUnit();
                closest = std::min({closest, p.x - r, static_cast<float>(screen.width) - p.x - r, p.y - r,
                                    static_cast<float>(screen.height) - p.y - r});
            }
            const float margin = 0.1f * static_cast<float>(std::min(screen.width, screen.height)) / 2.0f;
            EXPECT_GE(closest, margin) << "pixels between the character and the nearest edge of the view";
        }
    }
}

// The view keeps to the level: centred on a level narrower (or shorter) than
// itself, kept inside a wider one, free when no level is loaded.
TEST(LevelFraming, TheViewKeepsToTheLevel) {
    CameraLevelFraming framing;
    framing.Margin = 1.0f;
    EXPECT_EQ(framing.Hold({-500.0f, 3.0f}, 10.0f, 5.0f), Vector2(-500.0f, 3.0f)) << "no level: free";
    framing.Bounds = Rect{-20.0f, 0.0f, 40.0f, 200.0f};
    const struct {
        Vector2 centre;
        float halfWidth, halfHeight;
        Vector2 held;
    } cases[] = {
        {{-18.0f, 2.0f}, 10.0f, 5.0f, {-11.0f, 4.0f}},     // at the left wall near the bottom
        {{18.0f, 199.0f}, 10.0f, 5.0f, {11.0f, 196.0f}},   // at the right wall near the top
        {{5.0f, 100.0f}, 10.0f, 5.0f, {5.0f, 100.0f}},     // inside: untouched
        {{-18.0f, 2.0f}, 30.0f, 17.0f, {0.0f, 16.0f}},     // wider than the level: centred on it
        {{3.0f, 50.0f}, 30.0f, 150.0f, {0.0f, 100.0f}},    // taller too: centred both ways
    };
    for (const auto& c : cases) {
        const Vector2 held = framing.Hold(c.centre, c.halfWidth, c.halfHeight);
        EXPECT_NEAR(held.x, c.held.x, 1e-4f) << c.centre.x << "," << c.centre.y;
        EXPECT_NEAR(held.y, c.held.y, 1e-4f) << c.centre.x << "," << c.centre.y;
    }
}

}  // namespace
}  // namespace qw
