/*
 * Exercises the world's spatial queries (rays, circle casts, overlaps, distances and closest
 * points) against one small fixed layout. The fixture builds the scene and runs it once before
 * each test, and the expected numbers follow from the box edges and disc radius set there. Tests
 * that add an object run the scene again before they query it. The last test differs: a component
 * destroys the floor and queries from inside its own update, and the test reads the stored answers
 * afterwards.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;

// A floor (x -2..2, top at 0.5), a crate at x 5, a trigger disc above the
// floor and a block on the "Ignore Raycast" layer on the left.
class QueryTest : public ::testing::Test {
public:
    // The crate spans x 4.5 to 5.5, the disc y 4 to 6 and the hidden block x -5.5 to -4.5. Moving
    // or resizing one of them changes expected values throughout the tests below.
    void SetUp() override {
        floor = s.Box("floor", {0, 0}, {4, 1});
        crate = s.Box("crate", {5, 0}, {1, 1}, BodyType::Kinematic);
        GameObject* disc = s.Ball("disc", {0, 5}, 1.0f, std::nullopt);
        disc->GetComponent<CircleCollider>()->SetIsTrigger(true);
        hidden = s.Box("hidden", {-5, 0}, {1, 1});
        hidden->SetLayer(PhysicsLayers::kIgnoreRaycast);
        floorCollider = floor->GetComponent<BoxCollider>();
        crateCollider = crate->GetComponent<BoxCollider>();
        discCollider = disc->GetComponent<CircleCollider>();
        s.Run(1);
    }

    PhysicsScene s;
    // Plain pointers to objects in the scene; GoogleTest makes a new fixture for each test, so
    // SetUp fills them afresh.
    GameObject* floor = nullptr;
    GameObject* crate = nullptr;
    GameObject* hidden = nullptr;
    Collider* floorCollider = nullptr;
    Collider* crateCollider = nullptr;
    Collider* discCollider = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheFirstHitWithTriggersAsAsked) {
    const struct {
        const char* name;
        bool triggers;
        // A pointer to member lets the table name a fixture field, which this->* reads for the
        // running test.
        Collider* QueryTest::*expected;
        float y;
    } cases[] = {{"with triggers", true, &QueryTest::discCollider, 6.0f},
                 {"without triggers", false, &QueryTest::floorCollider, 0.5f}};
    for (const auto& c : cases) {
        const RaycastHit hit =
            s.world->Raycast({0, 10}, {0, -1}, 20.0f, PhysicsLayers::kDefaultRaycastLayers, c.triggers);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit.collider, this->*c.expected) << c.name;
        EXPECT_NEAR(hit.point.y, c.y, 1e-4f) << c.name;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.name;
        // The ray starts at y 10 and is 20 long: the disc's top at 6 gives distance 4 and fraction
        // 0.2, the floor's at 0.5 gives 9.5 and 0.475.
        EXPECT_NEAR(hit.distance, 10.0f - c.y, 1e-4f) << c.name;
        EXPECT_NEAR(hit.fraction, (10.0f - c.y) / 20.0f, 1e-5f) << c.name;
    }
    // Three units down ends at y 7, short of the disc's top at 6. The next two rays point at empty
    // space and in no direction at all; both must report no hit.
    EXPECT_FALSE(s.world->Raycast({0, 10}, {0, -1}, 3.0f));
    EXPECT_FALSE(s.world->Raycast({0, 10}, {0, 1}));
    EXPECT_FALSE(s.world->Raycast({0, 10}, {0, 0}));
}

TEST_F(QueryTest, RaycastAllIsSortedAndHonoursTheLayerMask) {
    // The hidden block is the first thing on this line, yet the default mask leaves it out, so the
    // floor comes first.
    const auto hits = s.world->RaycastAll({-10, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, floorCollider);
    EXPECT_NEAR(hits[0].point.x, -2.0f, 1e-4f);
    EXPECT_EQ(hits[1].collider, crateCollider);
    EXPECT_NEAR(hits[1].point.x, 4.5f, 1e-4f);
    EXPECT_EQ(hits[1].rigidbody, crate->GetComponent<Rigidbody>());
    // The "Ignore Raycast" block shows up only when asked for.
    const auto all = s.world->RaycastAll({-10, 0}, {1, 0}, PhysicsWorld::kInfinity, PhysicsLayers::kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "hidden");
    // None of the objects on this ray is on layer 20, so a mask with only that bit finds nothing.
    EXPECT_TRUE(s.world->RaycastAll({-10, 0}, {1, 0}, PhysicsWorld::kInfinity, 1u << 20).empty());
}

TEST_F(QueryTest, CircleCastFirstAndAllHits) {
    const RaycastHit down = s.world->CircleCast({0, 10}, 0.5f, {0, -1}, 20.0f, PhysicsLayers::kDefaultRaycastLayers,
                                                false);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider, floorCollider);
    // The centroid is the circle's centre at the moment of contact, one radius above the floor:
    // 0.5 + 0.5 = 1, after travelling 9. The contact point itself lies on the floor's surface.
    EXPECT_NEAR(down.centroid.y, 1.0f, 0.02f);
    EXPECT_NEAR(down.point.y, 0.5f, 0.02f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(down.distance, 9.0f, 0.02f);

    const auto across = s.world->CircleCastAll({-10, 0.2f}, 0.5f, {1, 0});
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(across[0].collider, floorCollider);
    EXPECT_EQ(across[1].collider, crateCollider);
    EXPECT_LT(across[0].fraction, across[1].fraction);
    // The crate's left side is at 4.5, so a circle of radius 0.5 stops with its centre at 4.
    EXPECT_NEAR(across[1].centroid.x, 4.0f, 0.02f);
    EXPECT_NEAR(across[1].normal.x, -1.0f, 1e-3f);

    // Starting inside a collider hits it at once.
    const RaycastHit inside = s.world->CircleCast({5, 0}, 0.1f, {1, 0}, 3.0f);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider, crateCollider);
    EXPECT_EQ(inside.fraction, 0.0f);
}

TEST_F(QueryTest, OverlapCirclePointAndCollider) {
    // The point is 0.7 above the crate's top, so radius 0.3 misses and 0.8 reaches it.
    EXPECT_EQ(s.world->OverlapCircle({5, 1.2f}, 0.3f), nullptr);
    EXPECT_EQ(s.world->OverlapCircle({5, 1.2f}, 0.8f), crateCollider);
    // The floor's right side is 1.5 away and the crate's left side 1.0, both within 1.6.
    const auto both = s.world->OverlapCircleAll({3.5f, 0}, 1.6f);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(s.world->OverlapPoint({5, 0}), crateCollider);
    EXPECT_EQ(s.world->OverlapPoint({5, 2}), nullptr);
    EXPECT_EQ(s.world->OverlapPoint({-5, 0}), nullptr);
    EXPECT_EQ(s.world->OverlapPoint({-5, 0}, PhysicsLayers::kAllLayers), hidden->GetComponent<BoxCollider>());
    EXPECT_EQ(s.world->OverlapPoint({0, 5}, PhysicsLayers::kDefaultRaycastLayers, false), nullptr);
    EXPECT_EQ(s.world->OverlapPointAll({0, 5}).size(), 1u);

    GameObject* probe = s.Ball("probe", {2.2f, 0.6f}, 0.5f, std::nullopt);
    s.Run(1);
    // The probe's centre is about 0.22 from the floor's corner at (2, 0.5), inside its radius of
    // 0.5. The single result also shows that the probe does not list itself.
    const auto touching = s.world->OverlapCollider(*probe->GetComponent<CircleCollider>());
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0], floorCollider);
}

TEST_F(QueryTest, DistanceAndClosestPoints) {
    const ColliderDistance apart = s.world->Distance(*crateCollider, *floorCollider);
    ASSERT_TRUE(apart.isValid);
    EXPECT_FALSE(apart.isOverlapped);
    // The gap runs from the crate's left side at 4.5 to the floor's right side at 2. The normal
    // points from the first collider to the second, so swapping the arguments would flip it.
    EXPECT_NEAR(apart.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(apart.pointA.x, 4.5f, 1e-4f);
    EXPECT_NEAR(apart.pointB.x, 2.0f, 1e-4f);
    EXPECT_NEAR(apart.normal.x, -1.0f, 1e-4f);

    GameObject* ball = s.Ball("ball", {0, 1.2f}, 1.0f, std::nullopt);
    s.Run(1);
    const ColliderDistance deep = s.world->Distance(*ball->GetComponent<CircleCollider>(), *floorCollider);
    ASSERT_TRUE(deep.isValid);
    EXPECT_TRUE(deep.isOverlapped);
    // The ball reaches down to y 0.2 and the floor up to 0.5: overlap is reported as a negative
    // distance, here the depth of 0.3.
    EXPECT_NEAR(deep.distance, -0.3f, 0.01f);
    // pointB = pointA + normal * distance holds both ways.
    EXPECT_NEAR((deep.pointA + deep.normal * deep.distance - deep.pointB).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((apart.pointA + apart.normal * apart.distance - apart.pointB).Magnitude(), 0.0f, 1e-4f);

    const Vector2 above = s.world->ClosestPoint(*floorCollider, {1, 3});
    EXPECT_NEAR(above.x, 1.0f, 1e-4f);
    EXPECT_NEAR(above.y, 0.5f, 1e-4f);
    const Vector2 corner = s.world->ClosestPoint(*floorCollider, {4, 3});
    EXPECT_NEAR(corner.x, 2.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 0.5f, 1e-4f);
    const Vector2 inside = s.world->ClosestPoint(*floorCollider, {0.3f, 0.1f});
    // A point already inside comes back unchanged, not moved to the nearest edge, so the
    // comparison can be exact.
    EXPECT_EQ(inside, Vector2(0.3f, 0.1f));
    const Vector2 onDisc = s.world->ClosestPoint(*discCollider, {0, 8});
    EXPECT_NEAR(onDisc.y, 6.0f, 1e-4f);
}

// Destroys the floor in its frame update and asks the world straight after,
// as a level reload does before it places the character.
class DestroyThenQuery : public Component {
public:
    GameObject* victim = nullptr;
    // The results start at values the test rejects, so it also fails if Update does not run.
    bool rayHit = true;
    size_t overlaps = 1;
    size_t circleHits = 1;
    void Update() override {
        if (victim == nullptr) {
            return;
        }
        victim->Destroy();
        PhysicsWorld& world = PhysicsWorld::Of(gameObject().scene());
        // Triggers are left out because the disc hangs in the path of this ray and would be hit
        // even with the floor gone.
        rayHit = static_cast<bool>(world.Raycast({0, 10}, {0, -1}, 20.0f, PhysicsLayers::kDefaultRaycastLayers, false));
        overlaps = world.OverlapPointAll({0, 0}).size();
        // The cast starts at y 3 with radius 0.5, below the disc's lowest point at 4, so only the
        // floor could be hit.
        circleHits = world.CircleCastAll({0, 3}, 0.5f, {0, -1}, 5.0f).size();
        // Clearing the pointer makes this run once and leaves no reference to the destroyed
        // object.
        victim = nullptr;
    }
};

TEST_F(QueryTest, AnObjectDestroyedThisFrameIsNoLongerFound) {
    // The probe stands far from the query paths, so it cannot affect the counts.
    auto* probe = s.Object("probe", {20, 20})->AddComponent<DestroyThenQuery>();
    probe->victim = floor;
    s.Run(1);
    EXPECT_FALSE(probe->rayHit);
    EXPECT_EQ(probe->overlaps, 0u);
    EXPECT_EQ(probe->circleHits, 0u);
}

}  // namespace
}  // namespace qw::test
