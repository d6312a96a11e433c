/*
 * Checks which Rigidbody a collider belongs to as objects are nested, reparented, stripped of
 * their body or destroyed. A collider attaches to the body on its own object or else to one on an
 * ancestor, and with none above it sits on a static Box2D body. The tests build objects through
 * PhysicsScene, change the hierarchy, and then read attachedRigidbody, mass and world queries to
 * see that the shapes moved along. Masses work well as evidence because an automatic mass is the
 * sum of area times density over the attached shapes.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/physics/PolygonCollider.h"
#include "PhysicsScene.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;

TEST(BodyHierarchy, RemovedChildBodyMergesItsCollidersIntoTheAncestorBody) {
    PhysicsScene s;
    GameObject* parent = s.Box("parent", {0, 0}, {1, 1}, BodyType::Dynamic);
    auto* parentBody = parent->GetComponent<Rigidbody>();
    GameObject* child = s.Object("child", {2, 0}, parent);
    auto* childBody = child->AddComponent<Rigidbody>();
    auto* childBox = child->AddComponent<BoxCollider>();
    childBox->SetDensity(2.0f);
    // A body-less grandchild rides on the child's body.
    GameObject* grandchild = s.Object("grandchild", {2, 2}, child);
    auto* grandBox = grandchild->AddComponent<BoxCollider>();
    ASSERT_EQ(childBox->attachedRigidbody(), childBody);
    ASSERT_EQ(grandBox->attachedRigidbody(), childBody);
    // The child has a body of its own, so the parent's mass is just its own 1 x 1 box at density
    // 1.
    EXPECT_NEAR(parentBody->mass(), 1.0f, 1e-5f);

    // Outside a frame the removal takes effect at once: the checks below run without a step in
    // between.
    child->DestroyComponent(childBody);

    EXPECT_EQ(childBox->attachedRigidbody(), parentBody);
    EXPECT_EQ(grandBox->attachedRigidbody(), parentBody);
    // The Box2D body must change too, not only the Rigidbody that the collider reports.
    EXPECT_EQ(childBox->body(), parentBody->body());
    EXPECT_EQ(parentBody->attachedColliders().size(), 3u);
    EXPECT_NEAR(parentBody->mass(), 1.0f + 2.0f + 1.0f, 1e-4f);
    // Mass centre: (0*1 + (2,0)*2 + (2,2)*1) / 4.
    EXPECT_NEAR(parentBody->centerOfMass().x, 1.5f, 1e-4f);
    // Only the grandchild lies off the x axis, so y is 2 * 1 / 4 = 0.5.
    EXPECT_NEAR(parentBody->centerOfMass().y, 0.5f, 1e-4f);

    // The merged shapes keep their world place as the body moves.
    s.Run(10);
    const Vector2 drop = parent->transform().position2D();
    EXPECT_LT(drop.y, -0.01f);
    // The child started 2 to the right of the parent, and the parent falls without turning, so the
    // box is looked up at the same offset at the new height.
    EXPECT_EQ(s.world->OverlapPoint(Vector2(2, drop.y)), childBox);
}

TEST(BodyHierarchy, BodyRemovedInAFrameThenReparentedJoinsTheCarrier) {
    // Sticking: the rider's body goes (deferred) and it becomes the carrier's child.
    struct Stick : Component {
        GameObject* carrier = nullptr;
        bool done = false;
        void Update() override {
            // Update runs again in later frames, when the body is already gone, so the switch must
            // happen only once.
            if (done) {
                return;
            }
            done = true;
            gameObject().DestroyComponent(gameObject().GetComponent<Rigidbody>());
            // The body is still waiting for removal at this point, so the collider has to find the
            // carrier once the removal goes through, not just at the moment of reparenting.
            transform().SetParent(carrier);
        }
    };
    PhysicsScene s;
    s.world->SetGravity({0, 0});
    GameObject* carrier = s.Box("carrier", {0, 0}, {2, 1}, BodyType::Kinematic);
    GameObject* rider = s.Ball("rider", {0, 1}, 0.5f);
    auto* riderCircle = rider->GetComponent<CircleCollider>();
    rider->AddComponent<Stick>()->carrier = carrier;
    s.Run(1);
    ASSERT_EQ(rider->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(riderCircle->attachedRigidbody(), carrier->GetComponent<Rigidbody>());
    carrier->GetComponent<Rigidbody>()->SetVelocity({1, 0});
    // 50 steps of 0.02 s at 1 unit per second move the carrier by 1.
    s.Run(50);
    EXPECT_NEAR(rider->transform().position2D().x, carrier->transform().position2D().x, 1e-4f);
    EXPECT_NEAR(carrier->transform().position2D().x, 1.0f, 1e-3f);
    // The shape itself must have travelled, not just the transform: a circle of radius 0.5 centred
    // at (1, 1) has its nearest point to (5, 1) at x = 1.5.
    EXPECT_NEAR(s.world->ClosestPoint(*riderCircle, {5, 1}).x, 1.5f, 1e-3f);
}

TEST(BodyHierarchy, ReparentingABodylessObjectMovesItsCollidersToTheNewBody) {
    PhysicsScene s;
    GameObject* a = s.Box("a", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject* b = s.Box("b", {5, 0}, {1, 1}, BodyType::Dynamic);
    GameObject* loose = s.Object("loose", {0, 2}, a);
    auto* circle = loose->AddComponent<CircleCollider>();
    circle->SetRadius(0.5f);
    const float circleMass = kPi * 0.25f;
    ASSERT_EQ(circle->attachedRigidbody(), a->GetComponent<Rigidbody>());
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->mass(), 1.0f + circleMass, 1e-4f);

    // Reparenting has to update both bodies: the old one loses the circle's mass and the new one
    // gains it, with no step needed.
    loose->transform().SetParent(b);
    EXPECT_EQ(circle->attachedRigidbody(), b->GetComponent<Rigidbody>());
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->mass(), 1.0f, 1e-4f);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->mass(), 1.0f + circleMass, 1e-4f);

    // With no parent there is no Rigidbody to join, yet the collider still needs a Box2D body to
    // stay in the world.
    loose->transform().SetParent(nullptr);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    ASSERT_NE(circle->body(), nullptr);
    EXPECT_EQ(circle->body()->GetType(), b2_staticBody);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->mass(), 1.0f, 1e-4f);
    // Both reparentings kept the world position, so the circle is still found where it was
    // created.
    EXPECT_EQ(s.world->OverlapPoint({0, 2}), circle);
}

TEST(BodyHierarchy, ConcaveMassIsAreaTimesDensityUnderAnyScale) {
    const struct {
        Vector2 scale;
        float density;
    } cases[] = {{{1, 1}, 1.5f}, {{2, 0.5f}, 1.0f}, {{-1, 1}, 3.0f}};
    for (const auto& c : cases) {
        PhysicsScene s;
        GameObject* o = s.Object("L", {0, 0});
        o->transform().SetLocalScale(c.scale);
        auto* body = o->AddComponent<Rigidbody>();
        auto* poly = o->AddComponent<PolygonCollider>();
        poly->SetDensity(c.density);
        // An L made of a 2 x 1 and a 1 x 2 rectangle, area 4. Box2D polygons are convex, so the
        // outline cannot be a single shape, and the pieces must neither overlap nor leave gaps for
        // the mass to come out right.
        poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
        // The absolute value covers the mirrored case: scale (-1, 1) at density 3 gives 4 * 1 * 3
        // = 12, although mirroring reverses the winding of the points.
        const float area = 4.0f * std::fabs(c.scale.x * c.scale.y);
        EXPECT_NEAR(body->mass(), area * c.density, 1e-4f) << c.scale.x << "," << c.scale.y;
    }
}

TEST(BodyHierarchy, ExplicitMassSticksWhenShapesChange) {
    PhysicsScene s;
    GameObject* o = s.Box("box", {0, 0}, {1, 1}, BodyType::Dynamic);
    auto* body = o->GetComponent<Rigidbody>();
    body->SetMass(5.0f);
    // The larger box would weigh 2 * 2 = 4 automatically, but the explicit 5 holds until automatic
    // mass is switched back on.
    o->GetComponent<BoxCollider>()->SetSize({2, 2});
    EXPECT_NEAR(body->mass(), 5.0f, 1e-5f);
    body->SetUseAutoMass(true);
    EXPECT_NEAR(body->mass(), 4.0f, 1e-5f);
}

TEST(BodyHierarchy, TransformsAndBodiesFollowEachOther) {
    PhysicsScene s;
    s.world->SetGravity({0, 0});
    GameObject* parent = s.Box("parent", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject* child = s.Box("child", {0, 0}, {1, 1}, BodyType::Dynamic);
    child->transform().SetParent(parent);
    // The parent is at the origin, so local (3, 0) is also world (3, 0).
    child->transform().SetLocalPosition(Vector2(3, 0));
    parent->GetComponent<Rigidbody>()->SetVelocity({1, 0});
    s.Run(50);
    // The child body is independent: parent motion does not drag it along.
    EXPECT_NEAR(parent->transform().position2D().x, 1.0f, 1e-3f);
    EXPECT_NEAR(child->transform().position2D().x, 3.0f, 1e-3f);
    // The child stays at world x = 3 while the parent reaches 1, so its local position has to be
    // recomputed as 3 - 1 = 2.
    EXPECT_NEAR(child->transform().localPosition().x, 2.0f, 1e-3f);
    // A teleport by game code moves the body, and a rotation turns its shapes.
    parent->transform().SetPose({10, 10}, 90.0f);
    // Without this the old velocity would carry the body past x = 10 during the step.
    parent->GetComponent<Rigidbody>()->SetVelocity({0, 0});
    s.Run(1);
    EXPECT_NEAR(parent->GetComponent<Rigidbody>()->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(parent->GetComponent<Rigidbody>()->rotation(), 90.0f, 1e-3f);
    // A scale change rebuilds the shapes.
    parent->transform().SetLocalScale({4, 1});
    s.Run(1);
    // The quarter turn points the 4-unit side along y, so the box covers y from 8 to 12. With
    // either the rotation or the scale missing, it would reach only 10.5 and miss this point.
    EXPECT_EQ(s.world->OverlapPoint({10, 11.8f}), parent->GetComponent<BoxCollider>());
}

TEST(BodyHierarchy, DestroyingObjectsLeavesNothingBehind) {
    PhysicsScene s;
    GameObject* a = s.Box("a", {0, 0}, {1, 1}, BodyType::Dynamic);
    // The boxes overlap by 0.1, so there is a contact to clean up.
    GameObject* b = s.Box("b", {0, 0.9f}, {1, 1}, BodyType::Dynamic);
    s.Box("child", {0, 3}, {1, 1})->transform().SetParent(a);
    s.Run(2);
    const int before = s.world->box2d().GetBodyCount();
    a->Destroy();
    b->Destroy();
    s.Run(2);
    // Two bodies go, not three: the child has no Rigidbody and its box rode on a's body.
    EXPECT_EQ(s.world->box2d().GetBodyCount(), before - 2);
    EXPECT_EQ(s.world->box2d().GetContactCount(), 0);
    EXPECT_EQ(s.world->OverlapPoint({0, 0}), nullptr);
}

}  // namespace
}  // namespace qw::test
