/*
 * Checks when a character may stick to a surface again after leaving it, and what moves with what
 * once it has stuck. The refusal tests mostly hand made-up contacts to testIfStick while the
 * character floats free, so time since the detach, distance and normal decide the answer. The ride
 * tests go through the scene instead: a spawn or a drag attaches the character, frames run, and
 * the test reads parent, body and velocities. Scenes are rebuilt for every table case, because the
 * outcome depends on what the character last did.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControllerScene.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "objects/MovementPath.h"

namespace qw {
namespace {

using test::ControllerScene;

// A character that left `from` (stuck at its top) and floats, weightless, beside it.
struct Sticky : ControllerScene {
    // The spawn has to attach before Detach, so that there is a surface just left for later
    // contacts to be compared with. Both blocks are centred at y -1 and are 2 high, which puts
    // their tops at y 0, the height of the contact points used below.
    explicit Sticky(const std::string& material = "Rock") {
        from = &Block(material, {0, -1}, {6, 2});
        other = &Block(material, {20, -1}, {6, 2});
        character = &Spawn({0, 1});
        EXPECT_TRUE(character->IsAttached());
        character->Detach(true);
        // Without weight it does not fall back towards the block while a case waits.
        character->Body()->SetGravityScale(0.0f);
        character->Body()->SetPosition({0, 6});
    }
    bool Test(TouchIt& ti, Vector2 point, Vector2 normal) {
        // The contact is made up, so a case can pick any point and normal without bringing about a
        // real collision.
        return character->Sticky()->testIfStick(&ti, {point, normal, {}, 0.0f});
    }
    TouchIt* from = nullptr;
    TouchIt* other = nullptr;
    PlayerController* character = nullptr;
};

// The cases lie on both sides of the limits. At the same spot the refusal ends between 0.39 and
// 0.41 s. Before that, 2.5 units is far enough with an equal normal, while a normal turned by 30
// degrees passes at 1.5 but not at 0.5. The vector (0.5, 0.866) is the sine and cosine of 30
// degrees.
TEST(StickyReattach, TooSoonTooCloseAndTooAlignedIsRefused) {
    struct Case {
        const char* name;
        float wait;
        Vector2 point;
        Vector2 normal;
        bool sticks;
    } const cases[] = {
        {"same spot at 0.39 s", 0.39f, {0.5f, 0}, {0, 1}, false},
        {"same spot at 0.41 s", 0.41f, {0.5f, 0}, {0, 1}, true},
        {"2.5 units away at once", 0.05f, {2.5f, 0}, {0, 1}, true},
        {"turned 30 degrees, 1.5 away", 0.05f, {1.5f, 0}, {0.5f, 0.866f}, true},
        {"turned 30 degrees, 0.5 away", 0.05f, {0.5f, 0}, {0.5f, 0.866f}, false},
        {"opposite normal counts as aligned", 0.05f, {0.5f, 0}, {0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture restarts the time since the detach.
        Sticky s;
        s.Wait(c.wait);
        EXPECT_EQ(s.Test(*s.from, c.point, c.normal), c.sticks);
    }
}

TEST(StickyReattach, TheTestIsLogged) {
    Sticky s;
    s.Wait(0.1f);
    s.Test(*s.from, {0.5f, 0}, {0, 1});
    const auto logs = s.Events("log");
    bool found = false;
    for (const auto& l : logs) {
        const std::string m = l["message"];
        // rfind from position 0 can match only at the start, so it works as a starts-with test.
        // Numbers are matched by their leading digits: a distance of 0.5 fits "0." and a time of
        // 0.11 fits "0.1".
        found = found || (m.rfind("BAD -> distance: 0.", 0) == 0 && m.find("time: 0.1") != std::string::npos &&
                          m.find("angle: 0.0 Local") != std::string::npos);
    }
    EXPECT_TRUE(found);
}

// The contact is on the other block, 20 units away, where distance would not hold a rock back. For
// this material the wait applies all the same.
TEST(StickyReattach, ChainLinksWaitBeforeTheNextLink) {
    struct Case {
        float wait;
        bool sticks;
    } const cases[] = {{0.39f, false}, {0.41f, true}};
    for (const Case& c : cases) {
        Sticky s("ChainLink");
        s.Wait(c.wait);
        EXPECT_EQ(s.Test(*s.other, {20, 0}, {0, 1}), c.sticks) << c.wait;
    }
}

TEST(StickyReattach, NotTheSurfaceItLaunchesFrom) {
    ControllerScene s;
    TouchIt& ground = s.Block("Ground", {0, -1}, {60, 2});
    PlayerController& c = s.Spawn({0, 1});
    const Vector2 press(-10, 6);
    // The launch goes against the drag: pulling down and left throws the character up and right,
    // so the ground's upward normal points along the launch.
    s.Drag(press, press + Vector2(-4, -4));
    s.Up(press + Vector2(-4, -4));
    // One frame handles the release; the check needs the launch still in progress.
    s.Frames(1);
    ASSERT_TRUE(c.IsLaunching());
    EXPECT_FALSE(c.Sticky()->testIfStick(&ground, {{0, 0}, {0, 1}, {}, 0})) << "normal along the launch";
}

TEST(StickyRide, StickingToAMovableBlockRidesItAndPushesIt) {
    ControllerScene s;
    s.Block("Ground", {0, -1}, {80, 2});
    // The block spans x 12.5 to 15.5 and stands on the ground at y 0, in the way of a flat shot.
    TouchIt& block = s.Block("Wood", {14, 1.5f}, {3, 3}, true);
    PlayerController& c = s.Spawn({0, 1});
    const Vector2 press(10, 6);
    s.Drag(press, press + Vector2(-12, -4));  // flat and fast to the right
    s.Up(press + Vector2(-12, -4));
    s.Frames(1);
    // Without a counted launch, the loop below could stop at once on the attachment to the ground
    // from the spawn.
    ASSERT_EQ(c.Slingshot()->LaunchCount(), 1);
    // The limit of 120 frames turns a missed block into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 120 && !c.IsAttached(); ++i) {
        s.Frames(1);
    }
    ASSERT_TRUE(c.IsAttached());
    ASSERT_EQ(c.AttachedObject(), &block.gameObject());
    EXPECT_EQ(c.transform().parent(), &block.gameObject()) << "a child of what it rides";
    EXPECT_EQ(c.Collider()->attachedRigidbody(), block.Body.get()) << "its collider joins the carrier's body";
    s.Frames(2);
    EXPECT_GT(block.Body->velocity().x, 1.0f) << "the character's momentum pushes the block";
}

}  // namespace
}  // namespace qw

namespace qw {
namespace {

// The path moves its body from point to point and leaves it no velocity of
// its own: what the character rides with is the path's.
TEST(StickyCarrierOnAPath, RidingAndLeavingUseThePathsVelocity) {
    struct Case {
        const char* name;
        bool onPath;
    } const cases[] = {{"a platform on a path", true}, {"a fixed rock", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerScene s;
        TouchIt& carrier = s.Block("Rock", {0, -1}, {6, 2}, true);
        // A kinematic body is not moved by forces or by the character's weight, so the path is the
        // one thing that can carry it.
        carrier.Body->SetBodyType(Rigidbody::BodyType::Kinematic);
        MovementPath* path = nullptr;
        if (c.onPath) {
            path = carrier.gameObject().AddComponent<MovementPath>();
            path->Record.Points = {{0, 0}, {40, 0}};
            path->Record.Speed = 3.0f;
            path->Record.IsEnabled = true;
        }
        PlayerController& character = s.Spawn({0, 1});
        ASSERT_TRUE(character.IsAttached());
        s.Frames(30);
        ASSERT_EQ(character.AttachedObject(), &carrier.gameObject());
        // The fixed rock is the control case: it has no path, so zero velocity is expected both
        // while riding and after leaving.
        const Vector2 expected = c.onPath ? path->Velocity() : Vector2();
        if (c.onPath) {
            EXPECT_NEAR(expected.x, 3.0f, 1e-3f);
            EXPECT_EQ(carrier.Body->velocity(), Vector2()) << "the body itself reports none";
        }
        EXPECT_EQ(character.PreviousVelocity(), expected);
        EXPECT_EQ(character.SafeHeight() > 0.0f, !c.onPath) << "only a still carrier gives a safe height";

        character.Detach(false);  // a tap-off keeps the carrier's velocity
        ASSERT_NE(character.Body(), nullptr);
        EXPECT_EQ(character.Body()->velocity(), expected);
    }
}

}  // namespace
}  // namespace qw
