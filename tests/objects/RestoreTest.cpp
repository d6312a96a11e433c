/*
 * Restores small sections made of records and checks the live objects that result. Records refer
 * to each other by index into Objects, and after Restore each one leads to its live object, which
 * Ti(section, index) fetches. The tests then look at bodies, joints, parents, borders and guide
 * lines, and some run the physics for a while to see that the set-up also holds in motion. The
 * last ones cover broken indices, restoring the same records twice and the mobility taken from a
 * chain of parents.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TouchItSectionScene.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "flow/GameStateManager.h"
#include "objects/GadgetTuning.h"
#include "objects/MovementPath.h"
#include "objects/TrajectoryDots.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;

// Looks at direct children only, not further down.
int CountChildren(const GameObject& o, const std::string& name) {
    int n = 0;
    for (const GameObject* c : o.transform().children()) {
        n += c->name() == name ? 1 : 0;
    }
    return n;
}

// One hinge set-up with the body type and the number of hinge discs it must lead to.
struct HingeCase {
    const char* name;
    const char* material;
    const char* partnerMaterial;  // nullptr: hinged on the fixed world
    BodyType body;
    int discs;
};

class RestoreHinge : public ::testing::TestWithParam<HingeCase> {};

TEST_P(RestoreHinge, BodyTypeAndDiscFollowTheJoint) {
    const HingeCase& c = GetParam();
    TouchItSectionScene s;
    TouchItLevel section;
    section.Id = 7;
    TouchItObject hinged = s.Record(c.material, {0, 3}, {4, 0.4f}, 1);
    hinged.HasJoint = true;
    hinged.GearOffset = Vector2(1, 0);
    if (c.partnerMaterial != nullptr) {
        // An index into Objects, not an Id: the partner is pushed second below and so sits at 1,
        // though its Id is 2. Left unset, the joint holds to the world.
        hinged.JointObject = 1;
    }
    section.Objects.push_back(hinged);
    if (c.partnerMaterial != nullptr) {
        section.Objects.push_back(s.Record(c.partnerMaterial, {1, 1}, {1, 1}, 2));
    }
    s.Restore(section);

    TouchIt& ti = TouchItSectionScene::Ti(section, 0);
    ASSERT_TRUE(ti.Body);
    EXPECT_EQ(ti.Body->bodyType(), c.body);
    // Section Id and record Id joined by a dash, the form in which gathering reads the number
    // back.
    EXPECT_EQ(ti.Id, "7-1");
    EXPECT_EQ(CountChildren(ti.gameObject(), "hinge"), c.discs);
    ASSERT_TRUE(ti.Joint);
    const Rigidbody* partner = c.partnerMaterial != nullptr ? TouchItSectionScene::Ti(section, 1).Body.get() : nullptr;
    EXPECT_EQ(ti.Joint->connectedBody(), partner);
    if (c.discs > 0) {
        for (const GameObject* child : ti.transform().children()) {
            if (child->name() == "hinge") {
                // The disc sits at the record's GearOffset in the bar's own space, so it marks the
                // pivot and turns with the bar.
                EXPECT_EQ(child->transform().localPosition(), Vector3(1, 0, s.materials.HingeMaterial->ZOffset));
                EXPECT_EQ(child->GetComponent<MeshRenderer>()->vertices().size(), 15u);
            }
        }
    }
    // A world hinge lets even a fixed-material bar swing about its pivot.
    s.Run(30);
    // The pivot is 1 to the right of the bar's middle, at (1, 3) in the world. Gravity therefore
    // has to turn the bar, while the pivot itself must stay where it is.
    if (c.partnerMaterial == nullptr) {
        EXPECT_GT(std::fabs(ti.transform().rotation()), 1.0f);
        EXPECT_NEAR(ti.transform().TransformPoint({1, 0}).x, 1.0f, 0.05f);
        EXPECT_NEAR(ti.transform().TransformPoint({1, 0}).y, 3.0f, 0.05f);
    } else if (c.body == BodyType::Static) {
        EXPECT_FLOAT_EQ(ti.transform().rotation(), 0.0f);
    }
}

// The fixed material gets a dynamic body only when hinged on the world; with a partner it stays
// static. The disc depends on something else: it is left out when both sides have the same
// material.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreHinge,
    ::testing::Values(HingeCase{"FixedOnWorld", "Rock", nullptr, BodyType::Dynamic, 1},
                      HingeCase{"FixedOnSameMaterial", "Rock", "Rock", BodyType::Static, 0},
                      HingeCase{"FixedOnOtherMaterial", "Rock", "Ground", BodyType::Static, 1},
                      HingeCase{"MovableOnSameMaterial", "Wood", "Wood", BodyType::Dynamic, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Restore, ChildWithoutJointMergesIntoItsParentBodyAndJointedChildKeepsItsOwn) {
    TouchItSectionScene s;
    TouchItLevel section;
    section.Objects.push_back(s.Record("Wood", {0, 5}, {2, 2}, 1));
    section.Objects.push_back(s.Record("Wood", {0, 6.5f}, {1, 1}, 2));
    TouchItObject jointed = s.Record("Wood", {3, 5}, {1, 1}, 3);
    jointed.HasJoint = true;
    jointed.JointObject = 0;
    section.Objects.push_back(jointed);
    // Indices again: 1 and 2 are the records with Ids 2 and 3. The second of them has a joint, and
    // that alone decides whether a child keeps its own body.
    section.Objects[0].Children = {1, 2};
    s.Restore(section);

    TouchIt& parent = TouchItSectionScene::Ti(section, 0);
    TouchIt& merged = TouchItSectionScene::Ti(section, 1);
    TouchIt& hinged = TouchItSectionScene::Ti(section, 2);
    EXPECT_EQ(merged.transform().parent(), &parent.gameObject());
    EXPECT_EQ(hinged.transform().parent(), &parent.gameObject());
    EXPECT_EQ(parent.transform().parent(), s.level);
    EXPECT_FALSE(merged.Body);
    EXPECT_EQ(merged.gameObject().GetComponent<Rigidbody>(), nullptr);
    // Without a body of its own, the child's collider belongs to the parent's body, so its shape
    // adds to that body's mass and moves with it.
    EXPECT_EQ(merged.Collider->attachedRigidbody(), parent.Body.get());
    ASSERT_TRUE(hinged.Body);
    // Still a child in the hierarchy, but its collider stays with its own body, which the joint
    // needs.
    EXPECT_EQ(hinged.Collider->attachedRigidbody(), hinged.Body.get());
    // Wood density 0.6: the parent body carries 2x2 and the merged 1x1.
    EXPECT_NEAR(parent.Body->mass(), 0.6f * 5.0f, 1e-3f);

    // Measured before and after the fall. The parent must drop by more than 1, from 5 to below 4,
    // while the merged child keeps its distance, which shows that the two move as one.
    const Vector2 offset = merged.transform().position2D() - parent.transform().position2D();
    s.Run(25);
    EXPECT_LT(parent.transform().position2D().y, 4.0f);
    const Vector2 after = merged.transform().position2D() - parent.transform().position2D();
    EXPECT_NEAR(after.x, offset.x, 1e-3f);
    EXPECT_NEAR(after.y, offset.y, 1e-3f);
}

// A button of some kind and the state of its target's motor, with the state the button must start
// in.
struct ControlCase {
    const char* name;
    const char* material;
    bool targetOn;
    bool reversed;
    bool pressed;
    float motorSpeed;
};

class RestoreControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(RestoreControl, StartsInTheStateItsTargetIsIn) {
    const ControlCase& c = GetParam();
    TouchItSectionScene s;
    TouchItLevel section;
    // The order matters because the links are indices: 0 is the plate the button slides on, 1 the
    // button and 2 the door it switches.
    section.Objects.push_back(s.Record("Metal", {0, 0}, {2, 0.6f}, 1));
    TouchItObject button = s.Record(c.material, {0, 0.45f}, {1.4f, 0.3f}, 2);
    button.HasJoint = true;
    button.IsSlider = true;
    button.JointObject = 0;
    button.ConnectedObject = 2;
    section.Objects.push_back(button);
    TouchItObject door = s.Record("Wood", {5, 2}, {0.5f, 3}, 3);
    door.HasJoint = true;
    door.UseMotor = c.targetOn;
    door.MotorSpeed = 30;
    door.MotorTorque = 100;
    section.Objects.push_back(door);
    s.Restore(section);

    TouchIt& ti = TouchItSectionScene::Ti(section, 1);
    ASSERT_TRUE(ti.Slider);
    // When the target already runs, a push button starts released but reversed, while a toggle
    // button starts pressed and not reversed.
    EXPECT_EQ(ti.ButtonReversed, c.reversed);
    EXPECT_EQ(ti.buttonDown(), c.pressed);
    EXPECT_TRUE(ti.Slider->useMotor());
    EXPECT_FLOAT_EQ(ti.Slider->motorSpeed(), c.motorSpeed);
    const GadgetTuning& gadgets = GadgetTuning::Game();
    // A pressed button is held down by a negative speed with the stronger SwitchTorque; a released
    // one is pushed up by a positive speed with ButtonTorque.
    EXPECT_FLOAT_EQ(ti.Slider->maxMotorForce(), c.pressed ? gadgets.SwitchTorque : gadgets.ButtonTorque);
    EXPECT_TRUE(ti.Slider->useLimits());
    EXPECT_FLOAT_EQ(ti.Slider->lowerTranslation(), 0.4f);
    EXPECT_FLOAT_EQ(ti.Slider->upperTranslation(), 0.8f);
    // A button does not collide with the plate it slides on, unlike the plain slider in a later
    // test.
    EXPECT_FALSE(ti.Slider->enableCollision());
    // The pressed state has its own look and border colour, so both must agree with buttonDown()
    // from the start.
    const auto& look = c.pressed ? ti.Material->AlternateMaterial : ti.Material->Material;
    EXPECT_EQ(ti.Renderer->texture()->name(), look->Name);
    const Color border = c.pressed ? ti.Material->AlternateBorderColor : ti.Material->MoveableBorderColor;
    EXPECT_EQ(ti.Outline->startColor(), border);
    // The target's drive is as it was authored.
    EXPECT_EQ(TouchItSectionScene::Ti(section, 2).Joint->useMotor(), c.targetOn);

    // Released buttons rise to the top of their travel, along the line from
    // the partner to the anchor (straight up here).
    s.Run(40);
    EXPECT_NEAR(ti.Slider->axis().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ti.Slider->axis().y, 1.0f, 1e-4f);
    // After settling, the button rests at the end its motor drives it to: 0.4 when pressed, 0.8
    // when released.
    EXPECT_NEAR(ti.Slider->jointTranslation(), c.pressed ? 0.4f : 0.8f, 0.03f);
    // Moving to that end must not count as a press or a release.
    EXPECT_EQ(ti.buttonDown(), c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreControl,
    ::testing::Values(ControlCase{"ButtonTargetOff", "PushButton", false, false, false, 25},
                      ControlCase{"ButtonTargetOnIsReversed", "PushButton", true, true, false, 25},
                      ControlCase{"ToggleTargetOff", "ToggleButton", false, false, false, 25},
                      ControlCase{"ToggleTargetOnStartsPressed", "ToggleButton", true, false, true, -25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Restore, PlainSliderGetsItsTravelRailAndFrozenRotationOnAKinematicPartner) {
    TouchItSectionScene s;
    // The rail is a guide for a player: it is drawn only with a game running.
    s.scene.CreateObject("Flow")->AddComponent<GameStateManager>();
    // The section is restored only after the game state exists, since Restore itself draws the
    // rail.
    TouchItLevel section;
    section.Objects.push_back(s.Record("Rock", {0, 0}, {1, 1}, 1));
    TouchItObject slider = s.Record("Wood", {3, 4}, {1, 1}, 2);
    slider.HasJoint = true;
    slider.IsSlider = true;
    slider.JointObject = 0;
    slider.GearOffset = Vector2(0, 1);
    section.Objects.push_back(slider);
    section.Objects[0].Children = {};
    s.Restore(section);

    TouchIt& rail = TouchItSectionScene::Ti(section, 0);
    TouchIt& ti = TouchItSectionScene::Ti(section, 1);
    EXPECT_TRUE(ti.Slider->enableCollision());
    EXPECT_TRUE(ti.Slider->useLimits());
    EXPECT_FLOAT_EQ(ti.Slider->lowerTranslation(), 0.0f);
    // The slider's centre at (3, 4) is 5 from its partner at the origin, and the travel reaches 2
    // beyond that, to 7. The distance is taken from the centre, not from the anchor at (3, 5),
    // which would be about 5.83 away.
    EXPECT_NEAR(ti.Slider->upperTranslation(), 5.0f + 2.0f, 1e-4f);
    EXPECT_TRUE(ti.Body->bullet());
    EXPECT_FLOAT_EQ(ti.Body->drag(), 0.5f);
    // Directly under the section parent: rotation frozen.
    EXPECT_TRUE(ti.Body->fixedRotation());
    // The rail hangs under the partner and not under the slider, so it does not move along with
    // the object it guides.
    GameObject* line = nullptr;
    for (GameObject* c : rail.transform().children()) {
        line = c->name() == "SliderLine" ? c : line;
    }
    ASSERT_NE(line, nullptr);
    const auto* lr = line->GetComponent<LineRenderer>();
    ASSERT_EQ(lr->points().size(), 2u);
    // The line ends at the anchor: the position (3, 4) plus the GearOffset (0, 1).
    EXPECT_EQ(lr->points()[1], Vector2(3, 5));
    EXPECT_FLOAT_EQ(line->transform().position().z, 1.0f);
    EXPECT_EQ(lr->texture(), TrajectoryDots::Dots()) << "dotted like the flight preview";
    EXPECT_FLOAT_EQ(lr->textureScale(), TrajectoryDots::RepeatsPerUnit(GadgetTuning::Game().SliderLineWidth));
}

// Restored by a tool, with no game running, a section gets no guide lines.
TEST(Restore, NoRailsOrPathLinesWithoutAGame) {
    TouchItSectionScene s;
    TouchItLevel section;
    section.Objects.push_back(s.Record("Rock", {0, 0}, {1, 1}, 1));
    TouchItObject slider = s.Record("Wood", {3, 4}, {1, 1}, 2);
    // No HasJoint here: IsSlider with a partner is enough to ask for a slider.
    slider.IsSlider = true;
    slider.JointObject = 0;
    section.Objects.push_back(slider);
    LevelMovementPath path;
    path.Points = {{0, 0}, {2, 0}};
    path.ObjectIndex = 0;
    section.Paths.push_back(path);
    s.Restore(section);
    // Searches the whole scene, so a guide line is found wherever it hangs.
    for (const auto& o : s.scene.objects()) {
        EXPECT_NE(o->name(), "SliderLine");
        EXPECT_NE(o->name(), "PathLine");
    }
    EXPECT_NE(TouchItSectionScene::Ti(section, 0).gameObject().GetComponent<MovementPath>(), nullptr)
        << "the path itself still runs";
}

// An index of -1 means unset and is repaired to the first material, in the caller's record as
// well. An index past the end of a list is an error and throws.
TEST(Restore, RepairsAnUnsetMaterialAndStopsAtAnIndexOutOfRange) {
    TouchItSectionScene s;
    TouchItLevel section;
    section.Objects.push_back(s.Record("Rock", {0, 0}, {1, 1}, 1));
    section.Objects[0].Material = -1;
    s.Restore(section);
    EXPECT_EQ(section.Objects[0].Material, 0);
    EXPECT_EQ(section.Objects[0].ObjRef->name(), "Object_?");
    EXPECT_EQ(section.Objects[0].TouchItRef->Material, s.materials.Materials[0]);

    // The section they damage holds a single object, so 0 is the only valid object index. Each
    // entry breaks one kind of link and nothing else.
    const std::vector<void (*)(TouchItObject&)> breakers = {
        [](TouchItObject& o) { o.Material = 999; },
        [](TouchItObject& o) { o.Children = {5}; },
        [](TouchItObject& o) { o.ConnectedObject = 9; },
        [](TouchItObject& o) {
            o.HasJoint = true;
            o.JointObject = 3;
        },
    };
    for (auto breakIt : breakers) {
        // Built anew for each entry, so that one fault cannot hide the next.
        TouchItLevel broken;
        broken.Objects.push_back(s.Record("Rock", {0, 0}, {1, 1}, 1));
        breakIt(broken.Objects[0]);
        EXPECT_THROW(s.Restore(broken), std::out_of_range);
    }
}

TEST(Restore, SecondRestoreOfOneRecordMakesAnIndependentSet) {
    TouchItSectionScene s;
    TouchItLevel section;
    section.Objects.push_back(s.Record("Wood", {0, 2}, {1, 1}, 1));
    s.Restore(section);
    GameObject* first = section.Objects[0].ObjRef.get();
    // The record's references now lead to the second set; the first lives on in the scene without
    // a record pointing to it.
    s.Restore(section);
    GameObject* second = section.Objects[0].ObjRef.get();
    EXPECT_NE(first, second);
    // An exact count, so no TouchIt may be left over from an earlier test.
    EXPECT_EQ(TouchIt::s_allObjects.size(), 2u);
    // Destroying the first set must leave the record's reference valid, because that belongs to
    // the second, and must take the object off the shared list at once.
    first->Destroy();
    EXPECT_TRUE(section.Objects[0].ObjRef);
    EXPECT_EQ(TouchIt::s_allObjects.size(), 1u);
}

TEST(Restore, ParentMobilityComesFromTheTopOfTheChainAndABrokenChainIsFixed) {
    TouchItSectionScene s;
    TouchItLevel section;
    section.Objects.push_back(s.Record("Wood", {0, 2}, {2, 2}, 1));
    section.Objects.push_back(s.Record("Rock", {0, 3.5f}, {1, 1}, 2));
    section.Objects[0].Children = {1};
    s.Restore(section);
    TouchIt& child = TouchItSectionScene::Ti(section, 1);
    // The rock rides on movable wood: it shows the movable border.
    EXPECT_TRUE(TouchItLevelRestore::GetParentMobility(child, s.level));
    EXPECT_EQ(child.Outline->startColor(), child.Material->MoveableBorderColor);

    GameObject* plain = s.scene.CreateObject("plain", s.level);
    // The plain object has no TouchIt, so the chain from the child up to the level is broken. The
    // answer turns from movable to fixed, although the child itself has not changed.
    child.transform().SetParent(plain);
    EXPECT_FALSE(TouchItLevelRestore::GetParentMobility(child, s.level));
}

}  // namespace
}  // namespace qw::test
