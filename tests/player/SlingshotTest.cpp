/*
 * Simulates finger gestures on a grounded character and follows them from the drag, through the
 * previewed aim, to the launch. Drag leaves an aim that can be inspected, Up lifts the finger, and
 * a further frame has to run before the launch count and the recorded launch events are read. The
 * tests cover how the pull becomes a velocity, which frame's aim is used, that the body's earlier
 * motion does not leak into the launch, and which gestures must launch nothing. Each case builds a
 * new scene, so no launch count carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GroundedCharacter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"

namespace qw {
namespace {

using test::ControllerScene;

// A character stuck to flat ground (its top at y 0) below the origin.
struct Slingshot : test::GroundedCharacter {
    Slingshot() { slingshot = character->Slingshot(); }
    SlingshotProjectile* slingshot = nullptr;
    static constexpr Vector2 kPress{0, 6};
};

// A band without exactly two points counts as length 0.
float BandLength(const SlingshotProjectile& s) {
    const auto& p = s.Band()->points();
    return p.size() == 2 ? Vector2::Distance(p[0], p[1]) : 0.0f;
}

// The speed is 1.25 times the pull, capped at 25: 4.4 gives 5.5, while 40 would give 50 and is cut
// to 25. The band is cut at 20, the pull at which that cap is reached. A pull of 4 still yields a
// velocity of 5, so a nonzero velocity alone does not mean that there is a valid aim.
TEST(SlingshotAim, DragLengthSetsTheAimItsCapAndTheBand) {
    struct Case {
        float drag;
        bool aims;
        float speed;
        float band;
    } const cases[] = {
        {4.0f, false, 5.0f, 0.0f},   // exactly the minimum does not aim
        {4.4f, true, 5.5f, 4.4f},
        {40.0f, true, 25.0f, 20.0f},  // capped; the band stops short of the finger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drag " + std::to_string(c.drag));
        Slingshot s;
        s.Drag(Slingshot::kPress, Slingshot::kPress + Vector2(c.drag, 0));
        EXPECT_EQ(s.slingshot->ValidMouseDrag(), c.aims);
        EXPECT_EQ(s.slingshot->TrajectoryVisible(), c.aims);
        EXPECT_NEAR(s.slingshot->LaunchVelocity().Magnitude(), c.speed, 1e-4f);
        EXPECT_LT(s.slingshot->LaunchVelocity().x, 0.0f) << "the aim points away from the pull";
        EXPECT_EQ(s.slingshot->Band()->visible(), c.aims);
        if (c.aims) {
            EXPECT_NEAR(BandLength(*s.slingshot), c.band, 1e-4f);
            EXPECT_TRUE(s.slingshot->TrajectoryLine()->visible());
        }
    }
}

TEST(SlingshotAim, TheReleaseLaunchesTheAimOfTheLastDragFrame) {
    Slingshot s;
    // The pull is about 4.47 long, just over the minimum of 4, and the aim is its opposite times
    // 1.25: (-2.5, 5).
    s.Drag(Slingshot::kPress, Slingshot::kPress + Vector2(2, -4));
    const Vector2 aim = s.slingshot->LaunchVelocity();
    ASSERT_NEAR(aim.x, -2.5f, 1e-4f);
    ASSERT_NEAR(aim.y, 5.0f, 1e-4f);
    // The finger jumps far away in the frame it lifts.
    s.Up(Slingshot::kPress + Vector2(12, -9));
    // Had the release point been used, the pull of (12, -9) would have given (-15, 11.25), which
    // is under the speed cap and so plainly different from the expected aim.
    s.Frames(1);
    EXPECT_EQ(s.slingshot->LaunchCount(), 1);
    const auto launches = s.Events("launch");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_NEAR(launches[0]["aim"][0].get<float>(), -2.5f, 1e-4f);
    EXPECT_NEAR(launches[0]["aim"][1].get<float>(), 5.0f, 1e-4f);
}

TEST(SlingshotAim, TheBodyLeavesWithExactlyTheAimedVelocity) {
    struct Case {
        const char* name;
        std::function<void(Slingshot&)> setup;
    } const cases[] = {
        {"stuck to still ground", [](Slingshot&) {}},
        {"rolling freely",
         [](Slingshot& s) {
             s.character->Detach(false);  // a tap: free, not sticky
             s.Frames(2);
             // If the launch added to the current motion instead of replacing it, this 6 would
             // show up in the recorded velocity.
             s.character->Body()->SetVelocity({6, 0});
             ASSERT_FALSE(s.character->IsSticky());
         }},
        {"stuck to a moving platform",
         [](Slingshot& s) {
             TouchIt& platform = s.Block("Rock", {20, 3}, {4, 1}, true);
             platform.Body->SetBodyType(Rigidbody::BodyType::Kinematic);
             s.character->Detach(true);
             // The platform's top is at 3.5, so the character is placed 1.1 above it before it is
             // told to stick.
             s.character->Body()->SetPosition({20, 4.6f});
             s.character->Stick();
             platform.Body->SetVelocity({3, 0});
             s.Frames(3);
             // A failed assertion here leaves only this lambda, not the test that called it.
             ASSERT_TRUE(s.character->IsAttached());
             EXPECT_GT(s.character->transform().position2D().x, 20.1f) << "it rides along";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slingshot s;
        c.setup(s);
        // The press is relative to the character because the setups leave it in different places.
        // The pull of (3, -3) is about 4.24 long, enough to aim.
        const Vector2 from = s.character->transform().position2D() + Vector2(0, 5);
        s.Drag(from, from + Vector2(3, -3));
        const Vector2 aim = s.slingshot->LaunchVelocity();
        s.Up(from + Vector2(3, -3));
        s.Frames(1);
        const auto launches = s.Events("launch");
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_NEAR(launches[0]["velocity"][0].get<float>(), aim.x, 1e-4f);
        EXPECT_NEAR(launches[0]["velocity"][1].get<float>(), aim.y, 1e-4f);
        EXPECT_FALSE(s.character->IsAttached());
    }
}

TEST(SlingshotAim, AimsThatLaunchNothing) {
    struct Case {
        const char* name;
        std::function<void(Slingshot&)> gesture;
    } const cases[] = {
        {"dragged out and back within the minimum",
         [](Slingshot& s) {
             s.Drag(Slingshot::kPress, Slingshot::kPress + Vector2(6, 0));
             EXPECT_TRUE(s.slingshot->TrajectoryVisible());
             // The pull shrinks from 6 to 3, below the minimum of 4, which must withdraw the aim
             // before the finger lifts.
             s.Move(Slingshot::kPress + Vector2(3, 0));
             s.Frames(1);
             EXPECT_FALSE(s.slingshot->TrajectoryVisible());
             s.Up(Slingshot::kPress + Vector2(3, 0));
         }},
        {"a second finger during the aim",
         [](Slingshot& s) {
             s.Drag(Slingshot::kPress, Slingshot::kPress + Vector2(6, 0));
             s.Down({-3, 3}, 1);
             s.Frames(1);
             EXPECT_FALSE(s.slingshot->TrajectoryVisible());
             EXPECT_FALSE(s.slingshot->Band()->visible());
             // The second finger is gone again before the first one lifts, so the aim must stay
             // cancelled and not come back for that release.
             s.Up({-3, 3}, 1);
             s.Frames(1);
             s.Up(Slingshot::kPress + Vector2(6, 0));
         }},
        {"a press in the bottom band",
         [](Slingshot& s) {
             const Vector2 bottom = s.camera->ScreenToWorldPoint({640, 700});
             s.Drag(bottom, bottom + Vector2(6, 0));
             EXPECT_FALSE(s.slingshot->TrajectoryVisible());
             s.Up(bottom + Vector2(6, 0));
         }},
        {"a second launch in the air with a single jump",
         [](Slingshot& s) {
             s.Drag(Slingshot::kPress, Slingshot::kPress + Vector2(0, -8));
             s.Up(Slingshot::kPress + Vector2(0, -8));
             s.Frames(6);
             ASSERT_EQ(s.slingshot->LaunchCount(), 1);
             // Cleared so that the shared check for 0 below sees only the second attempt; the
             // assertion before it proves that the first launch did happen.
             s.slingshot->SetLaunchCount(0);
             s.Drag(Slingshot::kPress, Slingshot::kPress + Vector2(0, -8));
             s.Up(Slingshot::kPress + Vector2(0, -8));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slingshot s;
        c.gesture(s);
        // The gestures end with the finger lifting, so a frame must run here or a wrong launch
        // would go unnoticed.
        s.Frames(1);
        EXPECT_EQ(s.slingshot->LaunchCount(), 0);
        EXPECT_FALSE(s.slingshot->TrajectoryVisible());
    }
}

}  // namespace
}  // namespace qw
