#include <gtest/gtest.h>

#include <algorithm>

#include "objects/ShatterTuning.h"
#include "objects/TouchItFragment.h"
#include "ShatterScene.h"

namespace qw::test {
namespace {

struct ChipCase {
    const char* name;
    Vector2 projectileAt;
    Vector2 projectileSize;
    bool hits;
    bool targetDestroyed;
    float remainingArea;  // of the target when it stays
    size_t fallenPieces;  // islands that fell off
    float fallenArea;
    float cutArea;        // what the projectile took out
};

float TotalArea(const std::vector<GameObject*>& objects) {
    float sum = 0.0f;
    for (GameObject* o : objects) {
        if (auto* c = o->GetComponent<PolygonCollider>()) {
            sum += ShatterScene::Area(ShatterScene::WorldOutline(*c));
        }
    }
    return sum;
}

class ChipBarTest : public ::testing::TestWithParam<ChipCase> {};

// An 8 x 1 chippable bar at the origin, chipped by a box-shaped projectile.
TEST_P(ChipBarTest, CutOutPartShattersTheRestKeepsItsLargerPart) {
    const ChipCase& c = GetParam();
    ShatterScene s;
    TouchIt& bar = s.Make("bar", ShatterScene::Box(8, 1), {0, 0}, s.Material("ChippableRock"), false);
    const std::vector<Vector2> outlineBefore = bar.Collider->GetPath(0);
    // Outside a frame a consumed target is freed at once: ask the handle.
    const Ref<GameObject> barObject = bar.gameObject().ref();
    GameObject* projectile = s.Object("projectile", c.projectileAt);
    const auto shape = ShatterScene::Box(c.projectileSize.x / 2, c.projectileSize.y / 2);

    // The shape is given at half size and scaled back up by the chip scale.
    const std::vector<TouchItChip*> pieces = PolyShatter::Chip(bar, nullptr, shape, projectile->transform(), 2.0f,
                                                               c.projectileAt, s.level, s.fragments, true);

    if (!c.hits) {
        EXPECT_TRUE(pieces.empty());
        EXPECT_EQ(bar.Collider->GetPath(0), outlineBefore);
        EXPECT_FALSE(bar.gameObject().isDestroyed());
        EXPECT_EQ(s.fragments->transform().children().size(), 0u);
        return;
    }
    ASSERT_FALSE(pieces.empty());
    std::vector<GameObject*> cut;
    for (TouchItChip* piece : pieces) {
        EXPECT_EQ(piece->transform().parent(), s.fragments);
        cut.push_back(&piece->gameObject());
    }
    EXPECT_NEAR(TotalArea(cut), c.cutArea * ShatterTuning::Game().PieceScale * ShatterTuning::Game().PieceScale, 0.02f);
    // Only the shattered pieces are left under the chip parent: the piece
    // they were cut from is gone.
    size_t liveUnderChipParent = 0;
    for (GameObject* child : s.fragments->transform().children()) {
        liveUnderChipParent += child->isDestroyed() ? 0 : 1;
    }
    EXPECT_EQ(liveUnderChipParent, pieces.size());

    EXPECT_EQ(!barObject || barObject->isDestroyed(), c.targetDestroyed);
    if (!c.targetDestroyed) {
        EXPECT_FALSE(bar.IsBeingDestroyed);
        EXPECT_NEAR(ShatterScene::Area(ShatterScene::WorldOutline(*bar.Collider)), c.remainingArea, 1e-3f);
        EXPECT_NE(std::find(TouchIt::s_allObjects.begin(), TouchIt::s_allObjects.end(), &bar), TouchIt::s_allObjects.end());
    } else {
        EXPECT_EQ(std::find(TouchIt::s_allObjects.begin(), TouchIt::s_allObjects.end(), &bar), TouchIt::s_allObjects.end());
    }
    std::vector<GameObject*> fallen;
    for (GameObject* child : s.level->transform().children()) {
        if (child != barObject.get() && child != projectile) {
            fallen.push_back(child);
            EXPECT_NE(child->GetComponent<Rigidbody>(), nullptr) << "islands fall";
        }
    }
    EXPECT_EQ(fallen.size(), c.fallenPieces);
    EXPECT_NEAR(TotalArea(fallen), c.fallenArea, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, ChipBarTest,
    ::testing::Values(
        // Two equal halves: neither keeps half the bar, both fall off.
        ChipCase{"ThroughTheMiddle", {0, 0}, {1, 3}, true, true, 0, 2, 7, 1},
        ChipCase{"SmallCorner", {4, 0.5f}, {1, 1}, true, false, 7.75f, 0, 0, 0.25f},
        // The long side stays, the stub falls.
        ChipCase{"NearTheEnd", {3, 0}, {1, 3}, true, false, 6.5f, 1, 0.5f, 1},
        ChipCase{"EverythingGone", {0, 0}, {10, 3}, true, true, 0, 0, 0, 8},
        ChipCase{"Miss", {20, 0}, {1, 1}, false, false, 8, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ChipCase>& info) { return std::string(info.param.name); });

TEST(Chip, RiderFallsOffWhenItsPartOfTheCarrierIsGone) {
    ShatterScene s;
    TouchIt& bar = s.Make("bar", ShatterScene::Box(8, 1), {0, 0}, s.Material("ChippableRock"), true);
    // Merged riders: one over the part that is chipped away, one over the part that stays.
    TouchIt& lost = s.Make("lost", ShatterScene::Box(0.5f, 0.5f), {3.5f, 0}, s.Material("Wood"), false, &bar.gameObject());
    TouchIt& held = s.Make("held", ShatterScene::Box(0.5f, 0.5f), {-2, 0}, s.Material("Wood"), false, &bar.gameObject());
    GameObject* projectile = s.Object("projectile", {3.5f, 0});

    PolyShatter::Chip(bar, nullptr, ShatterScene::Box(2, 3), projectile->transform(), 1.0f, {3.5f, 0}, s.level,
                      s.fragments, true);

    ASSERT_FALSE(bar.gameObject().isDestroyed());
    EXPECT_EQ(lost.transform().parent(), s.level);
    ASSERT_TRUE(lost.Body);
    EXPECT_EQ(lost.Collider->attachedRigidbody(), lost.Body.get());
    EXPECT_EQ(held.transform().parent(), &bar.gameObject());
    EXPECT_EQ(held.Collider->attachedRigidbody(), bar.Body.get());
}

TEST(Chip, ARemnantTooSmallForALevelObjectShrinksAway) {
    ShatterScene s;
    TouchIt& bar = s.Make("bar", ShatterScene::Box(4, 1), {0, 0}, s.Material("ChippableRock"), false);
    GameObject& remnant = bar.gameObject();
    GameObject* projectile = s.Object("projectile", {-1, 0});
    PolyShatter::Chip(bar, nullptr, ShatterScene::Box(2, 3), projectile->transform(), 1.0f, {-1, 0}, s.level,
                      s.fragments, true);
    s.Run(1);
    EXPECT_FALSE(remnant.isDestroyed());
    EXPECT_EQ(remnant.GetComponent<TouchIt>(), nullptr);
    EXPECT_NE(remnant.GetComponent<TouchItFragment>(), nullptr);
    for (TouchIt* registered : TouchIt::s_allObjects) {
        EXPECT_NE(&registered->gameObject(), &remnant);
    }
}

}  // namespace
}  // namespace qw::test
