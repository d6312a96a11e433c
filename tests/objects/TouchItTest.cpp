/*
 * Runs small physics scenes and checks how objects shatter, ring, answer to buttons and trigger
 * zones, and leave the scene. A scene test either makes objects directly with Make, or describes
 * them with Record in a TouchItLevel, has Restore build them and fetches them with Ti by their
 * index in Objects. Run(n) then advances n steps of 0.02 seconds, and the outcome is read from the
 * objects or from traced events, for which OpenTrace has to come first. Registration, bounds and
 * clearing are static in TouchIt, so they concern whatever is registered at that moment, not one
 * chosen object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TouchItSectionScene.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "objects/FloatForce.h"
#include "objects/GadgetTuning.h"

namespace qw::test {
namespace {

// The name goes into both the trace name and the generated test name, so it has to be unique and
// made of letters, digits or underscores.
struct ImpactCase {
    const char* name;
    float angle;  // degrees between the pane's normal and the approach
    float speed;
    bool breaks;
};

class TouchItImpact : public ::testing::TestWithParam<ImpactCase> {};

// Glass breaks at ShatterForce 6; the factor falls from 1 head-on to 0.35 at 60 degrees and beyond.
TEST_P(TouchItImpact, GlassBreaksWhenSpeedTimesAngleFactorExceedsItsForce) {
    const ImpactCase& c = GetParam();
    TouchItSectionScene s;
    // Without gravity the block keeps the speed and direction of the case until it hits, so the
    // impact values are the ones in the table.
    s.world->SetGravity({0, 0});
    s.OpenTrace(std::string("impact_") + c.name);
    TouchIt& pane = s.Make("pane", ShatterScene::Box(8, 0.4f), {0, 0}, s.Material("Glass"), false);
    // At angle 0 the block flies straight down onto the wide side of the pane. It starts 1.2 units
    // back along its own path, so its centre is heading for the pane's centre: at (0, 1.2) for
    // angle 0, and 0.6 above the pane for 60 degrees.
    const Vector2 direction = Vector2(0, -1).Rotated(c.angle);
    TouchIt& block = s.Make("block", ShatterScene::Box(0.6f, 0.6f), -direction * 1.2f, s.Material("Stone"), true);
    block.Body->SetVelocity(direction * c.speed);

    // Half a second. The slowest case covers 2.5 units in that time, well over its gap of 1.2 -
    // 0.2 - 0.3 = 0.7 to the glass, so a pane that holds has really been hit.
    s.Run(25);
    // A broken pane is no longer registered. The trace has to agree with that, and a single
    // shatter event also rules out that one impact breaks the pane twice.
    EXPECT_EQ(!TouchItSectionScene::Registered(&pane), c.breaks);
    EXPECT_EQ(s.Events("shatter").size(), c.breaks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchItImpact,
                         ::testing::Values(ImpactCase{"HeadOnAboveForce", 0, 7, true},
                                           ImpactCase{"HeadOnBelowForce", 0, 5, false},
                                           ImpactCase{"SixtyDegreesNeedsAThirdMore", 60, 15, false},
                                           ImpactCase{"SixtyDegreesHardEnough", 60, 19, true},
                                           ImpactCase{"SteeperIsNoWeaker", 75, 19, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchIt, ImpactAngleFactorIsClampedBetweenAThirdAndOne) {
    // The values follow 1 - angle / 90 down to the floor: 30 degrees gives 2/3, 58.5 gives exactly
    // 0.35, and 60 would give 0.333 but is held at 0.35.
    const std::pair<float, float> table[] = {{0, 1}, {30, 2.0f / 3.0f}, {58.5f, 0.35f}, {60, 0.35f}, {90, 0.35f},
                                             {180, 0.35f}};
    for (auto [angle, factor] : table) {
        EXPECT_NEAR(TouchIt::ImpactAngleFactor(angle), factor, 1e-5f) << angle;
    }
}

TEST(TouchIt, ThreeShatterRequestsInOneStepBreakTwo) {
    TouchItSectionScene s;
    s.OpenTrace("three_shatters");
    std::vector<TouchIt*> panes;
    // Panes 2 wide stand 5 apart, which leaves gaps of 3, so the pieces of one do not start inside
    // its neighbour.
    for (int i = 0; i < 3; ++i) {
        panes.push_back(&s.Make("pane" + std::to_string(i), ShatterScene::Box(2, 2), {i * 5.0f, 0}, s.Material("Glass"),
                                false));
    }
    // No step runs between this one and the three Shatter calls below, so they all count against
    // the same step.
    s.Run(1);
    std::vector<size_t> pieces;
    for (TouchIt* pane : panes) {
        pieces.push_back(pane->Shatter().size());
    }
    EXPECT_GT(pieces[0], 1u);
    EXPECT_GT(pieces[1], 1u);
    // A refused request returns no pieces and leaves the pane whole and registered, so it can be
    // asked again later.
    EXPECT_EQ(pieces[2], 0u);
    EXPECT_TRUE(TouchItSectionScene::Registered(panes[2]));
    const auto logs = s.Events("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().dump().find("Max Shatter Per Frame Reached"), std::string::npos);
    // The next step starts a new count.
    s.Run(1);
    EXPECT_GT(panes[2]->Shatter().size(), 1u);
}

TEST(TouchIt, HeavyBlockDroppedOnGlassShattersItAndClearingLeavesNothingRegistered) {
    TouchItSectionScene s;
    s.OpenTrace("drop");
    // The section is kept for the whole test because Ti looks the objects up through it after the
    // run.
    std::unique_ptr<TouchItLevel> section = TouchItLevel::Load(911);
    ASSERT_TRUE(section);
    s.Restore(*section);
    // Three seconds, enough for the fall, the break and the way on to the ground.
    s.Run(150);
    const auto shatters = s.Events("shatter");
    ASSERT_EQ(shatters.size(), 1u);
    EXPECT_EQ(shatters[0]["id"], "911-2");
    EXPECT_GT(shatters[0]["pieces"].get<int>(), 1);
    // The block carries on through the broken pane to the ground.
    EXPECT_LT(TouchItSectionScene::Ti(*section, 4).transform().position2D().y, 2.0f);

    TouchIt::ClearAll();
    // One more step runs before the checks, so the list has to be empty by then, not at the moment
    // ClearAll returns.
    s.Run(1);
    EXPECT_TRUE(TouchIt::s_allObjects.empty());
    EXPECT_TRUE(TouchIt::IsSolved());
    // The scene is searched as well as the static list, since an object could drop out of the list
    // and still keep its component.
    for (const auto& o : s.scene.objects()) {
        EXPECT_EQ(o->GetComponent<TouchIt>(), nullptr) << o->name();
    }
}

// Sound and breakage are separate expectations, because a hazard can ring without breaking
// anything and break something without ringing.
struct HazardCase {
    const char* name;
    const char* victim;
    Rigidbody::BodyType body;
    float speed;
    bool gong;
    bool broken;
};

class TouchItHazard : public ::testing::TestWithParam<HazardCase> {};

TEST_P(TouchItHazard, RingsAboveThreeAndBreaksOnlyWhatMovesOrShatters) {
    const HazardCase& c = GetParam();
    TouchItSectionScene s;
    s.world->SetGravity({0, 0});
    s.OpenTrace(std::string("hazard_") + c.name);
    TouchItLevel section;
    // The order of these two decides the indices used below: 0 is the hazard, 1 the victim. The
    // victim's lower edge is at 1.0 and the hazard's upper edge at 0.25, a gap of 0.75.
    section.Objects.push_back(s.Record("Hazard", {0, 0}, {6, 0.5f}, 1));
    section.Objects.push_back(s.Record(c.victim, {0, 1.5f}, {1, 1}, 2));
    s.Restore(section);
    TouchIt& victim = TouchItSectionScene::Ti(section, 1);
    // Type and velocity are set after Restore, so the case decides them and not what Restore gave
    // the body.
    victim.Body->SetBodyType(c.body);
    victim.Body->SetVelocity({0, -c.speed});

    // At speed 1 the gap of 0.75 takes 0.75 seconds. The 1.2 seconds here leave time for even the
    // gentle case to touch.
    s.Run(60);
    // The test asks whether there was a gong, not how many, so a contact that sounds twice passes
    // too.
    size_t gongs = 0;
    for (const auto& e : s.Events("sound")) {
        gongs += e["name"] == "EffectGong" ? 1 : 0;
    }
    EXPECT_EQ(gongs > 0, c.gong);
    EXPECT_EQ(!TouchItSectionScene::Registered(&victim), c.broken);
    EXPECT_TRUE(TouchItSectionScene::Registered(&TouchItSectionScene::Ti(section, 0)));
}

// Speeds 5 and 1 lie on either side of the ringing limit of 3. The dynamic block breaks at both,
// the kinematic one survives even the loud hit: breaking depends on the body type here, not on the
// speed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchItHazard,
    ::testing::Values(HazardCase{"MovingFixedPlankSurvives", "Rock", Rigidbody::BodyType::Kinematic, 5, true, false},
                      HazardCase{"MovableBlockBreaks", "Wood", Rigidbody::BodyType::Dynamic, 5, true, true},
                      HazardCase{"GentleTouchStillBreaks", "Wood", Rigidbody::BodyType::Dynamic, 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A base with a button on a slider above it; the button controls `target` (-1: nothing).
TouchItLevel ButtonSection(TouchItSectionScene& s, const char* material, int target) {
    TouchItLevel section;
    section.Objects.push_back(s.Record("Metal", {0, 0}, {2, 0.6f}, 1));
    TouchItObject button = s.Record(material, {0, 0.45f}, {1.4f, 0.3f}, 2);
    button.HasJoint = true;
    button.IsSlider = true;
    // JointObject and ConnectedObject are indices into Objects, not the numbers given to Record.
    // Base, button and wheel are 0, 1 and 2, so a test that wants the wheel driven passes 2.
    button.JointObject = 0;
    button.ConnectedObject = target;
    button.UseMotor = true;  // a button that controls nothing keeps its authored drive
    section.Objects.push_back(button);
    // The wheel's motor has its speed and torque but UseMotor is not set here, so the tests can
    // watch the button switch it. At x from 5 to 7 it is clear of the button, which ends at 0.7.
    TouchItObject wheel = s.Record("Wood", {6, 3}, {2, 0.3f}, 3);
    wheel.HasJoint = true;
    wheel.MotorSpeed = 90;
    wheel.MotorTorque = 1000;
    section.Objects.push_back(wheel);
    return section;
}

TEST(TouchIt, ToggleButtonHitTwiceWithinASecondTogglesOnce) {
    TouchItSectionScene s;
    TouchItLevel section = ButtonSection(s, "ToggleButton", 2);
    s.Restore(section);
    s.Run(60);  // past the quiet second
    TouchIt& toggle = TouchItSectionScene::Ti(section, 1);
    TouchIt& wheel = TouchItSectionScene::Ti(section, 2);
    ASSERT_FALSE(toggle.buttonDown());

    toggle.ActivateToggle();
    EXPECT_TRUE(toggle.buttonDown());
    EXPECT_TRUE(wheel.Joint->useMotor());
    // While the button is down its slider runs at the negative switch speed.
    EXPECT_FLOAT_EQ(toggle.Slider->motorSpeed(), -GadgetTuning::Game().SwitchSpeed);
    EXPECT_EQ(toggle.Renderer->texture()->name(), toggle.Material->AlternateMaterial->Name);
    s.Run(25);  // half a second
    toggle.ActivateToggle();
    EXPECT_TRUE(toggle.buttonDown());
    // The third call comes 55 steps or 1.1 seconds after the first but only 0.6 after the ignored
    // second one. It must count, so an ignored hit may not start the quiet second again.
    s.Run(30);
    toggle.ActivateToggle();
    EXPECT_FALSE(toggle.buttonDown());
    EXPECT_FALSE(wheel.Joint->useMotor());
    EXPECT_EQ(toggle.Renderer->texture()->name(), toggle.Material->Material->Name);
}

struct PushCase {
    const char* name;
    int target;
    bool looksChange;
};

class TouchItPushButton : public ::testing::TestWithParam<PushCase> {};

TEST_P(TouchItPushButton, GoesDownUnderAWeightAndUpWhenItIsGone) {
    const PushCase& c = GetParam();
    TouchItSectionScene s;
    TouchItLevel section = ButtonSection(s, "PushButton", c.target);
    s.Restore(section);
    TouchIt& button = TouchItSectionScene::Ti(section, 1);
    TouchIt& wheel = TouchItSectionScene::Ti(section, 2);
    s.Run(40);
    ASSERT_FALSE(button.buttonDown());
    // Copied as text, so it still holds the released look after the renderer changes its texture.
    const std::string released = button.Renderer->texture()->name();

    // The weight starts with its lower edge at 2.0, above the button's top at 0.6, and has to fall
    // onto it.
    TouchIt& weight = s.Make("weight", ShatterScene::Box(1, 1), {0, 2.5f}, s.Material("Stone"), true);
    s.Run(60);
    EXPECT_TRUE(button.buttonDown());
    // With target -1 the button still goes down, but the wheel stays off and the button keeps its
    // texture.
    EXPECT_EQ(wheel.Joint->useMotor(), c.target >= 0);
    EXPECT_EQ(button.Renderer->texture()->name() != released, c.looksChange);

    weight.Cleanup();
    s.Run(60);
    EXPECT_FALSE(button.buttonDown());
    EXPECT_FALSE(wheel.Joint->useMotor());
    EXPECT_EQ(button.Renderer->texture()->name(), released);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchItPushButton,
                         ::testing::Values(PushCase{"DrivesItsTarget", 2, true}, PushCase{"ControlsNothing", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchIt, TriggerStopsBodiesFoundInsideAtLoadAndDrivesEveryBodyWhileInside) {
    TouchItSectionScene s;
    TouchItLevel section;
    section.Objects.push_back(s.Record("LowGravityZone", {0, 5}, {10, 10}, 1));
    s.Restore(section);
    TouchIt& early = s.Make("early", ShatterScene::Box(0.5f, 0.5f), {-2, 5}, s.Material("Wood"), true);
    early.Body->SetVelocity({3, 0});
    s.Run(2);
    // Only the sideways speed is checked, since the zone still lets the body fall at 0.3 of
    // gravity.
    EXPECT_NEAR(early.Body->velocity().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(early.Body->gravityScale(), 0.3f);

    // These 3.2 seconds make the difference between the two bodies: the late one keeps its speed
    // on entering, the early one was stopped. The gravity scale applies to both.
    s.Run(160);  // past the settling time
    TouchIt& late = s.Make("late", ShatterScene::Box(0.5f, 0.5f), {2, 5}, s.Material("Wood"), true);
    late.Body->SetVelocity({3, 0});
    s.Run(2);
    EXPECT_GT(late.Body->velocity().x, 2.5f);
    EXPECT_FLOAT_EQ(late.Body->gravityScale(), 0.3f);
    // Still touching the zone but with its centre outside, a body falls with its own material's gravity again.
    late.Body->SetPosition({5.1f, 5});
    // At 3 units a second, two steps would carry the body 0.12 further. Its left edge would move
    // from 4.85 to 4.97, almost out of the zone that ends at 5, and the case of a touching body
    // would hardly be tested.
    late.Body->SetVelocity({});
    s.Run(2);
    EXPECT_FLOAT_EQ(late.Body->gravityScale(), 1.0f);
}

TEST(TouchIt, BoundsAlwaysHoldTheOriginAndFarObjectsAreRemoved) {
    TouchItSectionScene s;
    TouchIt& near = s.Make("near", ShatterScene::Box(2, 2), {100, 100}, s.Material("Rock"), false);
    // Taken before the far object exists, which would widen the result. The box spans 99 to 101 on
    // both axes, and including the origin stretches the bounds to 0 to 101.
    const Rect box = TouchIt::GetBoundsAll();
    EXPECT_FLOAT_EQ(box.x, 0.0f);
    EXPECT_FLOAT_EQ(box.y, 0.0f);
    EXPECT_FLOAT_EQ(box.width, 101.0f);
    EXPECT_FLOAT_EQ(box.height, 101.0f);

    TouchIt& far = s.Make("far", ShatterScene::Box(2, 2), {599, 0}, s.Material("Wood"), true);
    // The first step takes it from 599 to about 603, past the destroy distance of 600. The near
    // object, about 141 from the origin, stays.
    far.Body->SetVelocity({200, 0});
    s.Run(5);
    EXPECT_FALSE(TouchItSectionScene::Registered(&far));
    EXPECT_TRUE(TouchItSectionScene::Registered(&near));
}

TEST(TouchIt, FloatingBodyRisesAtAQuarterOfGravity) {
    TouchItSectionScene s;
    TouchIt& block = s.Make("float", ShatterScene::Box(1, 1), {0, 0}, s.Material("Wood"), true);
    block.gameObject().AddComponent<FloatForce>();
    s.Run(50);
    const float g = -s.world->gravity().y;
    // The float force has to outweigh gravity and leave a quarter of it upward. After 50 steps,
    // one second, a g of 9.81 would give a speed of about 2.45.
    EXPECT_NEAR(block.Body->velocity().y, 0.25f * g * 50 * PhysicsScene::kStep, 0.05f);
}

}  // namespace
}  // namespace qw::test
