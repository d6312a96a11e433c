#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace qw::test {
namespace {

// Level assembly moves whole sections and casts rays in the same frame.
TEST(SyncTransformsTest, QueriesSeeMovedObjectsBeforeTheNextStep) {
    PhysicsScene s;
    GameObject* holder = s.Object("Section", {0, 0});
    GameObject* floor = s.Box("Floor", {0, 0}, {4, 1});
    floor->transform().SetParent(holder);
    GameObject* crate = s.Box("Crate", {0, 3}, {1, 1}, Rigidbody::BodyType::Dynamic);
    crate->transform().SetParent(holder);
    s.Run(1);

    holder->transform().SetPosition(Vector2(12, 30));
    EXPECT_FALSE(s.world->Raycast({12, 40}, {0, -1}, 20).collider) << "not pushed yet";

    s.world->SyncTransforms();
    const RaycastHit hit = s.world->Raycast({12, 40}, {0, -1}, 20);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(&hit.collider->gameObject(), crate);
    // It fell a little during the first step; the body is where its object is.
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->position().y, crate->transform().position2D().y, 1e-4);
    EXPECT_GT(crate->GetComponent<Rigidbody>()->position().y, 32.9f);
    EXPECT_TRUE(s.world->OverlapPoint({12, 30}));
}

}  // namespace
}  // namespace qw::test
