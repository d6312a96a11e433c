/*
 * Checks the scenery that TouchItLevelBackground builds behind a level: its pieces, layers, random
 * variation, fog tint and shared meshes. Build makes one background under the fixture's level
 * parent, and tests then pick pieces by child index, so a change in the order of building affects
 * several tests at once. Where the outcome depends on chance, Random::InitState sets the seed
 * before the build. The last test goes through TouchItLevelRestore instead, which gets its scenery
 * only while a builder is connected to LevelScenery.
 */
#include <string>
#include <vector>

#include "BehaviourFixture.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "fx/CloudMovement.h"
#include "flow/BackgroundData.h"
#include "flow/DataManager.h"
#include "fx/FogColor.h"
#include "level/TouchItLevelBackground.h"
#include "objects/MeteorShower.h"

namespace qw::test {
namespace {

class BackgroundScenery : public BehaviourFixture {
protected:
    // The scale goes to the root, so the positions of the pieces are checked in local units and
    // stay the same for any scale.
    GameObject* Build(float scale = 0.5f) {
        return scenery.CreateBackground(levels->LevelParent.get(), {0, 50, 50}, scale);
    }
    TouchItLevelBackground scenery;
    static int Layer(const char* name) { return PhysicsLayers::NameToLayer(name); }
};

TEST_F(BackgroundScenery, ElevenPiecesOnTheirParallaxLayersAndTwoShowers) {
    GameObject* root = Build();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Background");
    EXPECT_EQ(root->layer(), Layer("Parallax1"));
    EXPECT_EQ(root->transform().parent(), levels->LevelParent.get());
    EXPECT_FLOAT_EQ(root->transform().position().y, 50.0f);
    EXPECT_FLOAT_EQ(root->transform().position().z, 50.0f);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 0.5f);

    // The rows must stand in the order in which the children are built. Ten of them are pieces and
    // the root itself, carrying the sky, is the eleventh. The showers have no layer here, because
    // theirs is checked on the meteors further down.
    const struct {
        const char* name;
        Vector3 local;
        const char* layer;
        int children;
    } pieces[] = {
        {"Background", {0, 200, 0}, "Parallax1", 0},   {"Background", {0, -200, 0}, "Parallax1", 0},
        {"Clouds", {0, 0, -2}, "Parallax1", 150},      {"Mountains", {0, 25, -20}, "Parallax2", 25},
        {"Background", {0, -198, -25}, "Parallax2", 0}, {"Fog", {0, 0, -29}, "Parallax2", 0},
        {"Clouds", {0, 0, -33}, "Parallax3", 100},     {"Mountains", {0, 0, -40}, "Parallax4", 70},
        {"Background", {0, -298, -43}, "Parallax4", 0}, {"Background", {0, -698, -43}, "Parallax4", 0},
        {"MeteorShower3", {0, 0, 0}, nullptr, 0},      {"MeteorShower1", {0, 0, 0}, nullptr, 0},
    };
    const auto& children = root->transform().children();
    ASSERT_EQ(children.size(), std::size(pieces));
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(pieces[i].name);
        GameObject* piece = children[i];
        EXPECT_EQ(piece->name(), pieces[i].name);
        EXPECT_FLOAT_EQ(piece->transform().localPosition().x, pieces[i].local.x);
        EXPECT_FLOAT_EQ(piece->transform().localPosition().y, pieces[i].local.y);
        EXPECT_FLOAT_EQ(piece->transform().localPosition().z, pieces[i].local.z);
        if (pieces[i].layer != nullptr) {
            EXPECT_EQ(piece->layer(), Layer(pieces[i].layer));
        }
        EXPECT_EQ(piece->transform().children().size(), static_cast<size_t>(pieces[i].children));
        // Layers are set object by object, so every cloud and mountain has to carry the layer of
        // its group as well.
        for (GameObject* part : piece->transform().children()) {
            EXPECT_EQ(part->layer(), piece->layer());
            EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr);
        }
    }
    EXPECT_NE(children[5]->GetComponent<FogColor>(), nullptr);

    // Clouds drift at up to 0.5 and 2 units a second times the scale, wrapping at the sky's ends.
    const float maxSpeed[] = {0.25f, 1.0f};
    // Children 2 and 6 are the two Clouds rows of the table. At the default scale of 0.5 the upper
    // speeds are 0.5 x 0.5 = 0.25 and 2 x 0.5 = 1.
    const GameObject* clouds[] = {children[2], children[6]};
    for (int k = 0; k < 2; ++k) {
        const auto* drift = clouds[k]->GetComponent<CloudMovement>();
        ASSERT_NE(drift, nullptr);
        EXPECT_FLOAT_EQ(drift->XSpeed.y, maxSpeed[k]);
        EXPECT_FLOAT_EQ(drift->XPositionRange.x, -625.0f);
        EXPECT_FLOAT_EQ(drift->XPositionRange.y, 625.0f);
    }

    // The showers get a frame before their meteors are counted.
    Frames(1, kFrame);
    const struct {
        int child;
        int count;
        float z;
        const char* layer;
    } showers[] = {{10, 3, 25, "Parallax3"}, {11, 4, 35, "Parallax1"}};
    for (const auto& s : showers) {
        const auto* shower = children[static_cast<size_t>(s.child)]->GetComponent<MeteorShower>();
        ASSERT_NE(shower, nullptr);
        EXPECT_FLOAT_EQ(shower->PositionBounds.width, 1250.0f);
        EXPECT_FLOAT_EQ(shower->PositionBounds.height, 350.0f);
        ASSERT_EQ(shower->Meteors().size(), static_cast<size_t>(s.count));
        for (const auto& meteor : shower->Meteors()) {
            EXPECT_EQ(meteor.Object->layer(), Layer(s.layer));
            EXPECT_NE(meteor.Trail.get(), nullptr);
        }
    }
}

TEST_F(BackgroundScenery, MountainsStandOnTheirGroupsFootLineWithinTheirArea) {
    GameObject* root = Build();
    // Children 3 and 7 are the two Mountains groups. Width and height give the area in which a
    // group's mountains must stand, in the group's local units.
    const struct {
        size_t child;
        float width, height, minWidth, maxWidth;
    } ranges[] = {{3, 400, 250, 45, 90}, {7, 1200, 200, 30, 150}};
    for (const auto& r : ranges) {
        for (GameObject* mountain : root->transform().children()[r.child]->transform().children()) {
            const Vector2 scale = mountain->transform().localScale();
            const Vector3 at = mountain->transform().localPosition();
            EXPECT_GE(scale.x, r.minWidth);
            EXPECT_LE(scale.x, r.maxWidth);
            // The lowest mountain allowed is a quarter of the area's height: 62.5 for the first
            // group and 50 for the second.
            EXPECT_GE(scale.y, r.height * 0.25f);
            EXPECT_LE(scale.y, r.height);
            // The position is the middle of the mountain, so half its height is taken off to find
            // the foot. In the first group a mountain 100 high has to sit at y = -75, since -75 -
            // 50 = -125, half of 250 below the centre.
            EXPECT_NEAR(at.y - scale.y * 0.5f, -r.height * 0.5f, 1e-3f) << "its foot on the line";
            EXPECT_LE(std::fabs(at.x), r.width * 0.5f);
            EXPECT_GE(at.z, -2.0f);
            EXPECT_LE(at.z, -0.5f);
        }
    }
}

TEST_F(BackgroundScenery, TheGameDrawsTheSameNumbersWithOrWithoutScenery) {
    Random::InitState(42);
    std::vector<float> plain;
    for (int i = 0; i < 5; ++i) {
        plain.push_back(Random::Value());
    }
    // Seeding again puts the generator back to the start of the sequence noted above. If building
    // or the first frames took even one number from it, the values below would be shifted, so the
    // scenery has to leave the shared sequence as it found it.
    Random::InitState(42);
    GameObject* root = Build();
    Frames(3, kFrame);  // the clouds and meteors draw on their first frames
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Random::Value(), plain[static_cast<size_t>(i)]);
    }
    // The scenery still differs from a background built from another seed.
    Random::InitState(43);
    GameObject* other = Build();
    // The first mountain of the first group stands for the whole. Its place must follow the seed,
    // although building does not use up the game's numbers.
    EXPECT_NE(root->transform().children()[3]->transform().children()[0]->transform().localPosition().x,
              other->transform().children()[3]->transform().children()[0]->transform().localPosition().x);
}

TEST_F(BackgroundScenery, TheFogTintsWhatIsBehindItAndNothingInFront) {
    // Two seeds, two fog tints: the sky and the far range behind the fog
    // differ, the near plain in front of it does not, and the fog plane
    // itself is not drawn over the screen.
    Random::InitState(1);
    GameObject* a = Build();
    Random::InitState(2);
    GameObject* b = Build();
    // Number 0 means the root, which is the sky, and a higher number n means child n - 1. So 5 is
    // the plain at z = -25, behind the fog at -29, and 9 is the one at z = -43, in front of it.
    const auto colorsOf = [](GameObject* root, size_t child) {
        const GameObject* piece = child == 0 ? root : root->transform().children()[child - 1];
        return piece->GetComponent<MeshRenderer>()->colors();
    };
    EXPECT_NE(colorsOf(a, 0), colorsOf(b, 0)) << "the sky";
    EXPECT_NE(colorsOf(a, 5), colorsOf(b, 5)) << "the far plain";
    EXPECT_EQ(colorsOf(a, 9), colorsOf(b, 9)) << "the near plain";
    // This index is a plain child index, without the shift used by colorsOf: child 5 is the fog.
    EXPECT_FALSE(a->transform().children()[5]->GetComponent<MeshRenderer>()->visible());
}

TEST_F(BackgroundScenery, BackgroundsShareTheirTexturesAndMeshes) {
    GameObject* a = Build();
    GameObject* b = Build(0.15f);
    const auto* skyA = a->GetComponent<MeshRenderer>();
    const auto* skyB = b->GetComponent<MeshRenderer>();
    // The two backgrounds differ in scale, so equal vertices show that the scale lives in the
    // transform and is not worked into the mesh. Colours are not compared, as the fog tint varies
    // with the seed.
    EXPECT_EQ(skyA->vertices(), skyB->vertices());
    EXPECT_EQ(skyA->indices(), skyB->indices());
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.15f);
}

TEST_F(BackgroundScenery, RestoreBuildsItWhereTheDataPlacesItOnlyWhenAskedAndABuilderIsConnected) {
    LevelScenery::Connect(&scenery);
    TouchItLevel with;
    // The caller passes no position or scale. Both must come from the DataManager's background
    // data, which is compared below.
    TouchItLevelRestore::RestoreLevel(with, materials, levels->LevelParent.get(), true);
    ASSERT_TRUE(with.BackgroundObjRef);
    EXPECT_EQ(with.BackgroundObjRef->name(), "Background");
    const BackgroundData& placement = DataManager::Instance()->BackgroundData();
    EXPECT_EQ(with.BackgroundObjRef->transform().position(), placement.LevelOffset);
    EXPECT_FLOAT_EQ(with.BackgroundObjRef->transform().localScale().x, placement.LevelScale);
    TouchItLevel without;
    TouchItLevelRestore::RestoreLevel(without, materials, levels->LevelParent.get(), false);
    EXPECT_FALSE(without.BackgroundObjRef);
    // This sets up the third case, in which scenery is asked for with no builder: the restore has
    // to go through and leave the reference empty. It also ends the connection before the
    // fixture's scenery member is destroyed.
    LevelScenery::Disconnect(&scenery);
    TouchItLevel unbuilt;
    TouchItLevelRestore::RestoreLevel(unbuilt, materials, levels->LevelParent.get(), true);
    EXPECT_FALSE(unbuilt.BackgroundObjRef);
}

}  // namespace
}  // namespace qw::test
