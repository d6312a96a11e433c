/*
 * Checks the contact and trigger callbacks that objects receive, and the layer table that decides
 * which shapes meet. Most tests build a PhysicsScene, attach a ContactRecorder to the objects of
 * interest, run a fixed number of steps, and then compare what was recorded with values worked out
 * from the speeds and sizes. The layer tests look at where a falling box ends up, or load layer
 * data directly. The layer table is static rather than part of a scene, so a test that changes it
 * must not leave the change behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DataReader.h"
#include "PhysicsScene.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;

// Pairs a moving body type with a kind of zone. Plain Box2D makes no contact between a kinematic
// body and a static or another kinematic one, so the kinematic rows check pairs that need extra
// handling to be reported.
struct TriggerCase {
    const char* name;
    BodyType mover;
    bool zoneHasBody;  // a static Rigidbody rather than a body-less collider
};

class TriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTest, EnterOnceStayEveryStepExitOnce) {
    const TriggerCase& c = GetParam();
    PhysicsScene s;
    s.world->SetGravity({0, 0});
    // An empty optional makes Box skip the Rigidbody, which leaves a collider without one.
    GameObject* zone = s.Box("zone", {0, 0}, {2, 2}, c.zoneHasBody ? std::optional(BodyType::Static) : std::nullopt);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    // The ball starts left of the zone, which spans x from -1 to 1, and ends at x = 7, so both the
    // entry and the exit fall within the run.
    GameObject* mover = s.Ball("mover", {-3, 0}, 0.25f, c.mover);
    mover->GetComponent<Rigidbody>()->SetVelocity({5, 0});
    // Both recorders read the scene's own step counter, so the steps noted on the two sides can be
    // compared.
    auto* zoneLog = zone->AddComponent<ContactRecorder>(&s.step);
    auto* moverLog = mover->AddComponent<ContactRecorder>(&s.step);
    s.Run(100);  // 10 units: straight through

    for (ContactRecorder* log : {zoneLog, moverLog}) {
        // These stop the test on a mismatch, since element 0 is read below.
        ASSERT_EQ(log->triggerEnters.size(), 1u);
        ASSERT_EQ(log->triggerExits.size(), 1u);
        // A stay for each step from the entering one up to the leaving one.
        EXPECT_EQ(log->triggerStays, log->triggerExitSteps[0] - log->triggerEnterSteps[0]);
        // A trigger overlap must not also be reported as a collision.
        EXPECT_TRUE(log->enters.empty());
    }
    // The overlap lasts (2 + 2 * 0.25) / 5 s = 25 steps, give or take the skin.
    EXPECT_NEAR(zoneLog->triggerStays, 25, 2);
    // Each side is told about the other's collider, not its own.
    EXPECT_EQ(zoneLog->triggerEnters[0], mover->GetComponent<CircleCollider>());
    EXPECT_EQ(moverLog->triggerEnters[0], zone->GetComponent<BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Values(TriggerCase{"dynamic_into_static_zone", BodyType::Dynamic, false},
                                           TriggerCase{"kinematic_into_static_zone", BodyType::Kinematic, false},
                                           TriggerCase{"kinematic_into_static_body_zone", BodyType::Kinematic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, ExitIsSentWhenOneSideIsDestroyedOrDisabled) {
    for (const bool destroy : {true, false}) {
        PhysicsScene s;
        s.world->SetGravity({0, 0});
        GameObject* zone = s.Box("zone", {0, 0}, {2, 2});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactRecorder>(&s.step);
        // The ball starts inside the zone, so the first step already reports the entry.
        GameObject* ball = s.Ball("ball", {0, 0}, 0.25f);
        s.Run(3);
        ASSERT_EQ(zoneLog->triggerEnters.size(), 1u);
        if (destroy) {
            ball->Destroy();
        } else {
            // Disabling the collider leaves the object and its body alive, unlike the branch
            // above, but must end the overlap in the same way.
            ball->GetComponent<CircleCollider>()->SetEnabled(false);
        }
        s.Run(3);
        EXPECT_EQ(zoneLog->triggerExits.size(), 1u) << (destroy ? "destroyed" : "disabled");
        // One stay for each of the three steps before the change. The entering step counts, and
        // nothing is added afterwards.
        EXPECT_EQ(zoneLog->triggerStays, 3);
    }
}

// The last field is the expected result for this pair under the default layer table.
struct LayerCase {
    const char* name;
    const char* faller;
    const char* floor;
    bool collides;
};

class LayerMatrixTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrixTest, FloorStopsOnlyTheLayersItCollidesWith) {
    const LayerCase& c = GetParam();
    PhysicsScene s;
    GameObject* floor = s.Box("floor", {0, 0}, {10, 1});
    // The collider already exists here, so setting the layer has to reach its shape as well.
    floor->SetLayer(PhysicsLayers::NameToLayer(c.floor));
    GameObject* box = s.Box("box", {0, 2}, {1, 1}, BodyType::Dynamic);
    box->SetLayer(PhysicsLayers::NameToLayer(c.faller));
    // NameToLayer gives -1 for an unknown name, so a misspelt case stops here rather than being
    // used as a layer.
    ASSERT_GE(floor->layer(), 0);
    ASSERT_GE(box->layer(), 0);
    // Asks the table first, so a failure shows whether the data or the simulation is at odds with
    // the case.
    EXPECT_EQ(PhysicsLayers::GetIgnoreLayerCollision(floor->layer(), box->layer()), !c.collides);
    s.Run(60);
    if (c.collides) {
        // The floor's top is at 0.5 and the box is 1 high, so its centre rests at 1.
        EXPECT_NEAR(box->transform().position2D().y, 1.0f, 0.02f);
    } else {
        // In 60 steps, or 1.2 s, a free fall covers about 7 units, which puts the box far below
        // the floor.
        EXPECT_LT(box->transform().position2D().y, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(LayerCase{"object_stops_character", "Characters", "Object", true},
                                           LayerCase{"no_collision_passes_character", "Characters",
                                                     "NoCollisionObjects", false},
                                           LayerCase{"no_collision_passes_fragment", "Fragment", "NoCollisionObjects",
                                                     false},
                                           LayerCase{"no_collision_stops_object", "Object", "NoCollisionObjects", true},
                                           LayerCase{"background_passes_object", "Object", "Background", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerMatrix, ChangesAtRunTimeApplyToExistingShapes) {
    PhysicsScene s;
    const int object = PhysicsLayers::NameToLayer("Object");
    GameObject* floor = s.Box("floor", {0, 0}, {10, 1});
    floor->SetLayer(object);
    GameObject* box = s.Box("box", {0, 2}, {1, 1}, BodyType::Dynamic);
    box->SetLayer(object);
    s.Run(60);
    ASSERT_NEAR(box->transform().position2D().y, 1.0f, 0.02f);
    // Moving the resting box to a layer the floor ignores lets it fall.
    box->SetLayer(PhysicsLayers::NameToLayer("Background"));
    // By now Box2D may have put the resting box to sleep, so the layer change must also wake it. A
    // free fall of 0.6 s covers about 1.77 units, from y = 1 to roughly -0.77.
    s.Run(30);
    EXPECT_LT(box->transform().position2D().y, 0.0f);
    // And the matrix itself can change.
    PhysicsLayers::IgnoreLayerCollision(object, object, true);
    EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(object, object));
    // Takes the change back. The table is shared, so later code would otherwise see Object
    // ignoring itself.
    PhysicsLayers::IgnoreLayerCollision(object, object, false);
    EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(object, object));
}

TEST(PhysicsLayersData, NamesMasksAndBadFiles) {
    // There is no PhysicsScene here to load the table, so the test does it itself.
    PhysicsLayers::LoadDefault();
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Ignore Raycast"), PhysicsLayers::kIgnoreRaycast);
    // Both spellings must lead to the same built-in layer.
    EXPECT_EQ(PhysicsLayers::NameToLayer("IgnoreRaycast"), PhysicsLayers::kIgnoreRaycast);
    for (const char* name : {"TransparentFX", "Water", "UI", "Player", "Level", "Fragments", "Triggers", "Background",
                             "Drawing", "NoCollide", "Object", "Characters", "Trigger", "Fragment",
                             "NoCollisionObjects", "NoDraw", "Border", "Parallax1", "Parallax4"}) {
        const int layer = PhysicsLayers::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        EXPECT_FALSE(PhysicsLayers::LayerToName(layer).empty()) << name;
    }
    // Two names may share one index.
    EXPECT_EQ(PhysicsLayers::NameToLayer("Player"), PhysicsLayers::NameToLayer("Characters"));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nope"), -1);
    // An index past the last layer gives an empty name rather than an error.
    EXPECT_EQ(PhysicsLayers::LayerToName(40), "");
    // The unknown name adds no bit. Shifting by its -1 would be undefined behaviour.
    EXPECT_EQ(PhysicsLayers::GetMask({"Object", "Fragment", "Nope"}),
              (1u << PhysicsLayers::NameToLayer("Object")) | (1u << PhysicsLayers::NameToLayer("Fragment")));

    // Each entry pairs broken data with a word the error has to contain, so that the message
    // points at the offending part and not just at the file.
    const struct {
        const char* name;
        const char* json;
        const char* mentions;
    } bad[] = {
        {"unknown layer in the matrix",
         R"({"layers":[{"index":0,"name":"Default"},{"index":1,"name":"TransparentFX"},{"index":2,"name":"Ignore Raycast"},
            {"index":4,"name":"Water"},{"index":5,"name":"UI"}],"ignoreCollisions":[{"a":"Default","b":"Ghost"}]})",
         "Ghost"},
        {"index out of range", R"({"layers":[{"index":32,"name":"Far"}]})", "index"},
        {"built-in layer moved",
         R"({"layers":[{"index":0,"name":"Default"},{"index":1,"name":"TransparentFX"},{"index":3,"name":"Ignore Raycast"},
            {"index":4,"name":"Water"},{"index":5,"name":"UI"}]})",
         "Ignore Raycast"},
        {"name used twice",
         R"({"layers":[{"index":0,"name":"Default"},{"index":1,"name":"Default"}]})", "Default"},
        {"unknown field", R"({"layers":[{"index":0,"name":"Default","colour":1}]})", "colour"},
    };
    // Taken before the bad loads, to compare with after each one.
    const int object = PhysicsLayers::NameToLayer("Object");
    for (const auto& b : bad) {
        try {
            // The second argument is the name the errors must quote. Nothing is read from a file
            // of that name here.
            PhysicsLayers::Load(nlohmann::json::parse(b.json), "layers.json");
            ADD_FAILURE() << b.name << " was accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("layers.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
        }
        // A refused file leaves the table as it was.
        EXPECT_EQ(PhysicsLayers::NameToLayer("Object"), object) << b.name;
    }
}

struct DropCase {
    float height;  // of the ball's lowest point above the floor
};

class BallDropTest : public ::testing::TestWithParam<DropCase> {};

// Drops a ball from a known height and checks the first contact from both sides. Free fall gives
// the arrival speed, so the reported velocity must be the one before the solver stops the ball;
// afterwards it would be close to zero.
TEST_P(BallDropTest, ContactReportsArrivalVelocityPointsAndNormal) {
    const float h = GetParam().height;
    PhysicsScene s;
    GameObject* floor = s.Box("floor", {0, -0.5f}, {10, 1});
    auto* floorLog = floor->AddComponent<ContactRecorder>(&s.step);
    // The floor's top is at y = 0, so adding the radius puts the ball's lowest point exactly h
    // above it.
    GameObject* ball = s.Ball("ball", {0, h + 0.25f}, 0.25f);
    ball->GetComponent<CircleCollider>()->SetSharedMaterial(PhysicsMaterial{0.4f, 0.0f});
    auto* ballLog = ball->AddComponent<ContactRecorder>(&s.step);
    // The fall lasts sqrt(2h / g) seconds, and the extra 20 steps let the ball settle. For h = 1
    // that is 0.45 s, or 22 whole steps, so 42 in all.
    s.Run(static_cast<int>(std::sqrt(2.0f * h / 9.81f) / PhysicsScene::kStep) + 20);

    ASSERT_EQ(ballLog->enters.size(), 1u);
    ASSERT_EQ(floorLog->enters.size(), 1u);
    const Collision& seenByBall = ballLog->enters[0];
    // From v * v = 2 * g * h, h = 1 gives about 4.43. One step of gravity adds about 0.196, some
    // 4% of that, so the landing step alone can shift the result and the tolerance is 5%.
    const float expected = std::sqrt(2.0f * 9.81f * h);
    // Other minus mine: the floor rises towards the falling ball.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, expected, expected * 0.05f);
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 0.0f, 1e-4f);
    ASSERT_EQ(seenByBall.contacts.size(), 1u);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.02f);
    // The normal points from the other collider towards the receiver, here up from the floor to
    // the ball.
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-4f);
    // In a Collision the plain fields describe the other side, and the ones starting with 'other'
    // describe the receiver.
    EXPECT_EQ(seenByBall.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<CircleCollider>());
    EXPECT_EQ(seenByBall.gameObject, floor);
    // The floor has a collider but no Rigidbody, so there is none to report.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.otherRigidbody, ball->GetComponent<Rigidbody>());

    const Collision& seenByFloor = floorLog->enters[0];
    // The same contact seen from the floor: velocity and normal change sign, and the ball takes
    // the place of the other side.
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -expected, expected * 0.05f);
    ASSERT_EQ(seenByFloor.contacts.size(), 1u);
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(seenByFloor.rigidbody, ball->GetComponent<Rigidbody>());
    // Resting afterwards: no exit, and the solver did stop the ball.
    EXPECT_TRUE(ballLog->exits.empty());
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heights, BallDropTest, ::testing::Values(DropCase{1.0f}, DropCase{4.0f}, DropCase{10.0f}));

TEST(Contact, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f}, {10, 1});
    GameObject* body = s.Object("body", {0, 1});
    body->AddComponent<Rigidbody>();
    auto* bodyLog = body->AddComponent<ContactRecorder>(&s.step);
    GameObject* foot = s.Object("foot", {0, 0.5f}, body);
    // The foot has the only collider, and its lowest point starts 0.25 above the floor. That fall
    // takes about 0.23 s, well within the 40 steps.
    foot->AddComponent<CircleCollider>()->SetRadius(0.25f);
    auto* footLog = foot->AddComponent<ContactRecorder>(&s.step);
    s.Run(40);
    // The body's object has no collider of its own, yet it hears of the landing once, just as the
    // foot does.
    EXPECT_EQ(bodyLog->enters.size(), 1u);
    EXPECT_EQ(footLog->enters.size(), 1u);
}

// The expected count covers both obstacles: with the flag the mover enters the wall and the other
// kinematic box, and without it neither.
struct FullKinematicCase {
    bool flagged;
    size_t expectedEnters;
};

class FullKinematicTest : public ::testing::TestWithParam<FullKinematicCase> {};

TEST_P(FullKinematicTest, KinematicBodyReportsStaticAndKinematicTouches) {
    const FullKinematicCase& c = GetParam();
    PhysicsScene s;
    GameObject* mover = s.Box("mover", {0, 0}, {1, 1}, BodyType::Kinematic);
    auto* body = mover->GetComponent<Rigidbody>();
    body->SetUseFullKinematicContacts(c.flagged);
    body->SetVelocity({2, 0});
    auto* moverLog = mover->AddComponent<ContactRecorder>(&s.step);
    // The mover covers 2 * 4 s = 8 units. It overlaps this wall while its centre is between x = 2
    // and 4, and the second box between 5 and 7.
    GameObject* wall = s.Box("wall", {3, 0}, {1, 1});
    auto* wallLog = wall->AddComponent<ContactRecorder>(&s.step);
    // Raised by 0.9, this box still overlaps the mover's path by 0.1.
    GameObject* other = s.Box("other", {6, 0.9f}, {1, 1}, BodyType::Kinematic);
    s.Run(200);  // passes through both: kinematic bodies are not stopped
    EXPECT_EQ(moverLog->enters.size(), c.expectedEnters);
    EXPECT_EQ(moverLog->exits.size(), c.expectedEnters);
    // The wall meets only the mover, so it gets one entry where the mover gets two.
    EXPECT_EQ(wallLog->enters.size(), c.expectedEnters ? 1u : 0u);
    if (c.flagged) {
        ASSERT_EQ(moverLog->enters.size(), 2u);
        const Collision& first = moverLog->enters[0];
        EXPECT_FALSE(first.contacts.empty());
        // Other minus mine again: the wall stands still, so 0 - 2 = -2.
        EXPECT_NEAR(first.relativeVelocity.x, -2.0f, 1e-4f);
        EXPECT_NEAR(first.contacts[0].normal.x, -1.0f, 1e-3f);
        EXPECT_EQ(moverLog->enters[1].gameObject, other);
    }
}

INSTANTIATE_TEST_SUITE_P(Flag, FullKinematicTest,
                         ::testing::Values(FullKinematicCase{true, 2u}, FullKinematicCase{false, 0u}));

}  // namespace
}  // namespace qw::test
