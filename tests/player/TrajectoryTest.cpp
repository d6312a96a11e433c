/*
 * Checks the predicted flight path and the search for the first thing it hits. The fixture ties a
 * prediction to the scene's physics world and holds a buffer of 200 points. GetTrajectoryPoints
 * fills that buffer, and FindContactPoint then walks it and gives an index, a contact and a found
 * flag. The path tests compare the points with a formula, feed in values that could step for ever,
 * and place trigger zones in the way; the contact tests cover a hit, a grazed surface and a miss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/PolygonCollider.h"
#include "objects/ShatterScene.h"
#include "objects/TrajectoryPrediction.h"
#include "engine/VectorAngle.h"

namespace qw {
namespace {

struct Trajectory : test::ShatterScene {
    Trajectory() {
        // Obstacles and trigger zones are told apart by layer, so an object must be on the right
        // layer to count as either.
        prediction.ObstaclesMask = PhysicsLayers::GetMask({"Object", "Fragment"});
        prediction.TriggerMask = PhysicsLayers::GetMask({"Trigger"});
    }
    // A trigger area of the named material, as a section restores one.
    TouchIt& Zone(const std::string& material, Vector2 centre, Vector2 size) {
        TouchIt& ti = Make("zone", Box(size.x, size.y), centre, Material(material), false);
        // Make builds an ordinary object; the layer and the trigger flag are what turn it into a
        // zone that TriggerMask covers.
        ti.gameObject().SetLayer(PhysicsLayers::NameToLayer("Trigger"));
        ti.Collider->SetIsTrigger(true);
        return ti;
    }
    // Built from the base class's world, which exists by now because bases are constructed before
    // members.
    TrajectoryPrediction prediction{*world};
    std::vector<Vector3> points = std::vector<Vector3>(200);
};

TEST(TrajectoryPath, FollowsTheStepFormulaFromTheRim) {
    struct Case {
        Vector2 velocity;
        float gravityScale;
        float scale;
    } const cases[] = {{{6, 9}, 1.0f, 1.0f}, {{-14, 3}, 0.5f, 3.0f}, {{3, 20}, 2.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravityScale);
        Trajectory t;
        t.prediction.GravityScale = c.gravityScale;
        t.prediction.Scale = c.scale;
        const Vector2 p0(3, -2);
        t.prediction.GetTrajectoryPoints(t.points, p0, c.velocity, -5.0f);
        constexpr float dt = TrajectoryPrediction::s_fixedDeltaTime;
        constexpr float w = TrajectoryPrediction::s_stepWidth;
        // Velocity and gravity are turned into movement per fixed tick, so that w below counts in
        // ticks.
        const Vector2 v = c.velocity * dt;
        const Vector2 a = t.world->gravity() * c.gravityScale * (dt * dt);
        // Position after n steps of w ticks. Gravity is added to the velocity before each move, so
        // its share is 1 + 2 + ... + n = n(n + 1) / 2 and not n * n / 2: after two steps it is 3 *
        // w * w * a.
        auto after = [&](int n) { return p0 + v * (n * w) + a * (w * w * n * (n + 1) / 2.0f); };
        // Finds the first step that lies outside the circle of radius Scale around the start.
        // Point 0 is placed on that circle, in the direction of this step.
        int n0 = 1;
        while ((after(n0) - p0).Magnitude() <= c.scale) ++n0;
        EXPECT_NEAR(Vector2::Distance(t.points[0].XY(), p0), c.scale, 1e-4f) << "the first point is on the rim";
        EXPECT_NEAR(VectorAngle::Between(t.points[0].XY() - p0, after(n0) - p0), 0.0f, 0.05f);
        for (size_t i = 1; i < t.points.size(); ++i) {
            // Point 1 is step n0 itself: if n0 is 4, point 1 is step 4 and point 2 is step 5.
            const Vector2 expected = after(n0 + static_cast<int>(i) - 1);
            // Rounding errors add up from step to step, so the allowance grows with the index.
            ASSERT_NEAR(t.points[i].x, expected.x, 2e-3f * (1 + i)) << i;
            ASSERT_NEAR(t.points[i].y, expected.y, 2e-3f * (1 + i)) << i;
            ASSERT_EQ(t.points[i].z, -5.0f);
        }
    }
}

// Aims that would step for ever: each ends, and every point is finite.
TEST(TrajectoryPath, APathThatGoesNowhereOrIsNotANumberEnds) {
    // Comparisons with NaN are false, and a path without speed or gravity stays at distance 0, so
    // waiting for the path to leave the rim would not end by itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector2 start;
        Vector2 velocity;
        float gravityScale;
    } const cases[] = {
        {"undefined speed", {0, 0}, {nan, nan}, 1.0f},
        {"infinite speed", {0, 0}, {inf, -inf}, 1.0f},
        {"no speed and no gravity", {2, 3}, {0, 0}, 0.0f},
        {"undefined start", {nan, 0}, {1, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trajectory t;
        t.prediction.GravityScale = c.gravityScale;
        t.prediction.GetTrajectoryPoints(t.points, c.start, c.velocity, 0.0f);
        // An undefined start cannot give finite points; that case checks just that the call
        // returns.
        if (std::isfinite(c.start.x)) {
            for (const Vector3& p : t.points) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            }
        }
    }
}

TEST(TrajectoryPath, AZeroGravityTriggerWithNoPullKeepsItStraight) {
    Trajectory t;
    // The zone covers x 6 to 14, and the test looks at 6.5 to 13.5.
    t.Zone("ZeroGravityZone", {10, 0}, {8, 40});
    t.prediction.GetTrajectoryPoints(t.points, {0, 0}, {10, 10}, 0.0f);
    int inside = 0;
    for (size_t i = 2; i < t.points.size(); ++i) {
        const Vector2 a = t.points[i - 2].XY(), b = t.points[i - 1].XY(), c = t.points[i].XY();
        // Wholly inside (one step of margin for the pull that acts at the entry).
        if (a.x > 6.5f && c.x < 13.5f) {
            ++inside;
            // Equal successive moves mean constant velocity, hence no pull.
            EXPECT_NEAR(((c - b) - (b - a)).Magnitude(), 0.0f, 1e-4f) << i;
        }
    }
    // Guards against a loop that passes because no point was inside.
    EXPECT_GT(inside, 3);
    // Beyond it the fall goes on.
    const Vector2 last = t.points.back().XY();
    // The path starts upwards, so ending below 0 shows gravity at work again.
    EXPECT_LT(last.y, 0.0f);
}

TEST(TrajectoryPath, AWindTriggerPullsAlongItsOwnRotation) {
    Trajectory t;
    // The zone is square, so the quarter turn changes the direction of the push but not the area
    // covered.
    TouchIt& wind = t.Zone("WindZone", {0, 30}, {60, 60});
    wind.transform().SetRotation(-90.0f);  // its upward push now points right
    t.prediction.GetTrajectoryPoints(t.points, {0, 1}, {0, 10}, 0.0f);
    // The launch has no sideways speed, so the whole shift in x comes from the wind.
    EXPECT_GT(t.points[100].x, 5.0f);
}

TEST(TrajectoryContact, TheFirstSegmentMayGrazeWhatTheCharacterClingsTo) {
    struct Case {
        bool attached;
        bool cutAtFirst;
    } const cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        Trajectory t;
        TouchIt& ground = t.Make("ground", test::ShatterScene::Box(40, 2), {0, -1}, t.Material("Ground"), false);
        TouchIt& wall = t.Make("wall", test::ShatterScene::Box(1, 10), {12, 5}, t.Material("Rock"), false);
        t.prediction.AttachedCollider = c.attached ? ground.Collider.get() : nullptr;
        // The first segment dips just into the ground before the path rises off it.
        t.points[0] = Vector3(0.9f, 0.05f, 0.0f);
        // The segment falls from 0.05 to -0.02 and so crosses the ground's top, y 0, at about x
        // 1.26.
        t.points[1] = Vector3(1.4f, -0.02f, 0.0f);
        for (size_t i = 2; i < t.points.size(); ++i) {
            // The rest runs level at 0.3 above the ground and reaches the wall's near face, x
            // 11.5, around index 95.
            t.points[i] = Vector3(2.0f + 0.1f * static_cast<float>(i), 0.3f, 0.0f);
        }
        Vector3 contact;
        bool found = false;
        const int index = t.prediction.FindContactPoint(t.points, contact, found);
        ASSERT_TRUE(found);
        if (c.cutAtFirst) {
            EXPECT_EQ(index, 1);
        } else {
            EXPECT_GT(index, 1);
            // The wall is 1 wide, so its near face is half a unit before its centre.
            EXPECT_NEAR(contact.x, wall.transform().position2D().x - 0.5f, 1e-3f) << "it meets the wall";
        }
    }
}

TEST(TrajectoryContact, NothingHitGivesTheLastIndexAndTheOrigin) {
    Trajectory t;
    t.prediction.GetTrajectoryPoints(t.points, {0, 0}, {5, 5}, 0.0f);
    // Both outputs start with the wrong values, so the test shows that a miss overwrites them.
    Vector3 contact(1, 2, 3);
    bool found = true;
    EXPECT_EQ(t.prediction.FindContactPoint(t.points, contact, found), 199);
    EXPECT_FALSE(found);
    EXPECT_EQ(contact, Vector3());
}

}  // namespace
}  // namespace qw
