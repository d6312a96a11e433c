/*
 * Checks the way back from a live scene to level records. Most of the work is a round trip: a
 * section is loaded, copied, restored into a scene and gathered again, and the gathered records
 * are compared with the copy index by index, so the order of objects must survive too. Scenes
 * built by hand cover what a loaded section does not show here: a spawner with a Clone object,
 * objects without an Id, a mesh without behaviour and an Id that cannot be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TouchItSectionScene.h"
#include "level/LevelSpawner.h"
#include "objects/GadgetTuning.h"
#include "level/TouchItLevelGather.h"

namespace qw::test {
namespace {

// Brings an angle into -180..180, so that equal turns compare as equal: 345 against -15 differs by
// 360, which becomes 0.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

TEST(Gather, RestoredSectionComesBackWithItsPlacesOutlinesMaterialsAndLinks) {
    TouchItSectionScene s;
    std::unique_ptr<TouchItLevel> section = TouchItLevel::Load(910);
    ASSERT_TRUE(section);
    // Turned and scaled objects too.
    section->Objects[4].Rotation = 30;
    section->Objects[6].Rotation = -15;
    section->Objects[6].Scale = Vector2(1.5f, 0.5f);
    section->Objects[13].Rotation = 20;
    // The copy has to be taken before Restore, which writes into the records it is given: it sets
    // their ObjRef and repairs an unset material. Compared with the section itself, such a change
    // would go unnoticed.
    const TouchItLevel authored = *section;
    s.Restore(*section);

    TouchItLevel gathered;
    TouchItLevelGather::GatherLevel(gathered, s.materials, s.scene);
    ASSERT_EQ(gathered.Objects.size(), authored.Objects.size());
    for (size_t i = 0; i < authored.Objects.size(); ++i) {
        const TouchItObject& a = authored.Objects[i];
        const TouchItObject& g = gathered.Objects[i];
        SCOPED_TRACE(testing::Message() << "object " << i);
        EXPECT_NEAR(g.Position.x, a.Position.x, 1e-4f);
        EXPECT_NEAR(g.Position.y, a.Position.y, 1e-4f);
        EXPECT_NEAR(g.Scale.x, a.Scale.x, 1e-4f);
        EXPECT_NEAR(g.Scale.y, a.Scale.y, 1e-4f);
        EXPECT_NEAR(Wrapped(g.Rotation - a.Rotation), 0.0f, 1e-3f);
        EXPECT_EQ(g.Points, a.Points);
        EXPECT_EQ(g.Material, a.Material);
        EXPECT_EQ(g.Id, a.Id);
        EXPECT_EQ(g.Children, a.Children);
        // A slider counts as a joint when gathered, even if its record set only IsSlider.
        EXPECT_EQ(g.HasJoint, a.HasJoint || a.IsSlider);
        EXPECT_EQ(g.IsSlider, a.IsSlider);
        EXPECT_EQ(g.ConnectedObject, a.ConnectedObject);
        EXPECT_EQ(g.MotorReverses, a.MotorReverses);
        if (g.HasJoint) {
            EXPECT_EQ(g.JointObject, a.JointObject);
            EXPECT_EQ(g.GearOffset, a.GearOffset);
            // Restore gives buttons a drive of their own, so their authored motor values are not
            // expected back. The checks after the loop cover what they get instead.
            const bool control = s.materials.Materials[static_cast<size_t>(a.Material)]->IsButton;
            if (!control) {
                EXPECT_EQ(g.UseMotor, a.UseMotor);
                EXPECT_FLOAT_EQ(g.MotorSpeed, a.MotorSpeed);
                EXPECT_FLOAT_EQ(g.MotorTorque, a.MotorTorque);
            }
        }
        // Compared with the section and not with the copy, which was made before Restore filled in
        // the references.
        EXPECT_EQ(g.ObjRef.get(), section->Objects[i].ObjRef.get());
    }
    // Buttons come back as restore set them: released, pushing up.
    const TouchItObject& button = gathered.Objects[9];
    EXPECT_TRUE(button.UseMotor);
    EXPECT_FLOAT_EQ(button.MotorSpeed, GadgetTuning::Game().ButtonSpeed);
    EXPECT_FLOAT_EQ(button.MotorTorque, GadgetTuning::Game().ButtonTorque);
}

// A spawner shaped in place by its Clone object is gathered with that
// object's record; without one it keeps its template.
TEST(Gather, ASpawnerTakesItsCloneObject) {
    TouchItSectionScene s;
    GameObject* marker = s.scene.CreateObject("Spawner", s.level);
    auto* spawner = marker->AddComponent<LevelSpawner>();
    spawner->Record.TIObject = s.Record("Wood", {0, 0}, {1, 1}, 4);
    TouchItLevel gathered;
    TouchItLevelGather::GatherLevel(gathered, s.materials, s.scene);
    ASSERT_EQ(gathered.Spawners.size(), 1u);
    EXPECT_EQ(gathered.Spawners[0].TIObject.Id, 4);

    TouchIt& clone = s.Make("clone", ShatterScene::Box(2, 0.5f), {3, 3}, s.Material("Stone"), true);
    clone.Id = "7-9";
    spawner->Clone = clone.gameObject().ref();
    // Gathers into the same level again. The count of one afterwards shows that the old spawner
    // list is replaced and not added to.
    TouchItLevelGather::GatherLevel(gathered, s.materials, s.scene);
    ASSERT_EQ(gathered.Spawners.size(), 1u);
    const TouchItObject& copied = gathered.Spawners[0].TIObject;
    // The number after the dash in "7-9" becomes the record's Id, in place of the template's 4.
    EXPECT_EQ(copied.Id, 9);
    EXPECT_EQ(copied.Material, s.MaterialIndex("Stone"));
    EXPECT_EQ(copied.Points.size(), 4u);
    EXPECT_NEAR(copied.Position.x, 3.0f, 1e-4f);
}

// Gadget sections come back with their links: the magnets' bodies through
// Children, triggers, buttons and spawners through ConnectedObject.
TEST(Gather, GadgetSectionsComeBackWithTheirLinks) {
    for (int id : {950, 954, 955, 956, 957, 958}) {
        SCOPED_TRACE(testing::Message() << "section " << id);
        TouchItSectionScene s;
        std::unique_ptr<TouchItLevel> section = TouchItLevel::Load(id);
        ASSERT_TRUE(section);
        const TouchItLevel authored = *section;
        s.Restore(*section);
        TouchItLevel gathered;
        TouchItLevelGather::GatherLevel(gathered, s.materials, s.scene);
        ASSERT_EQ(gathered.Objects.size(), authored.Objects.size());
        for (size_t i = 0; i < authored.Objects.size(); ++i) {
            EXPECT_EQ(gathered.Objects[i].Material, authored.Objects[i].Material) << i;
            EXPECT_EQ(gathered.Objects[i].ConnectedObject, authored.Objects[i].ConnectedObject) << i;
            EXPECT_EQ(gathered.Objects[i].Children, authored.Objects[i].Children) << i;
            EXPECT_EQ(gathered.Objects[i].Points, authored.Objects[i].Points) << i;
        }
    }
}

// Objects with an Id keep its number, and those without one are numbered on from the highest, in
// scene order.
TEST(Gather, NumbersObjectsWithoutIdentityAfterTheHighestAndRefusesABrokenOne) {
    TouchItSectionScene s;
    const char* ids[] = {"7-3", "", "7-9", ""};
    for (int i = 0; i < 4; ++i) {
        TouchIt& ti = s.Make(std::string(1, static_cast<char>('a' + i)), ShatterScene::Box(1, 1), {i * 2.0f, 0}, s.Material("Rock"), false);
        ti.Id = ids[i];
    }
    // A drawn object without behaviour is known by its look.
    GameObject* plain = s.Object("plain", {10, 0});
    PolyCreate::CreatePolyMesh(*plain, ShatterScene::Box(1, 1), *s.Material("Ice"));

    TouchItLevel gathered;
    gathered.Id = 42;
    TouchItLevelGather::GatherLevel(gathered, s.materials, s.scene);
    ASSERT_EQ(gathered.Objects.size(), 5u);
    // The second object gets 10 although the 9 only comes after it, so the highest number must be
    // known before the first new one is handed out. The other nameless one gets 11 and the plain
    // mesh 12.
    const int expected[] = {3, 10, 9, 11, 12};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(gathered.Objects[i].Id, expected[i]) << i;
    }
    EXPECT_EQ(gathered.Objects[4].Material, s.MaterialIndex("Ice"));
    // The level's own Id is left as the caller set it; the 7 in the objects' Ids does not replace
    // it.
    EXPECT_EQ(gathered.Id, 42);

    // An Id whose number cannot be read stops the gather. Numbering the object afresh would hide
    // the damage.
    s.Make("broken", ShatterScene::Box(1, 1), {20, 0}, s.Material("Rock"), false).Id = "7-x";
    EXPECT_THROW(TouchItLevelGather::GatherLevel(gathered, s.materials, s.scene), std::invalid_argument);
}

}  // namespace
}  // namespace qw::test
