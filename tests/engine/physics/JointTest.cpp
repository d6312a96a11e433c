/*
 * Checks hinge and slider joints against results that can be worked out by hand. Each test sets a
 * joint up through its component, steps the PhysicsScene and reads back angle, translation, limit
 * state or whether the joint is built. A joint without a connected body is tied to the world, and
 * it exists in Box2D only while the bodies it needs do. The tests therefore also remove and add
 * bodies to see it go away and come back.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "PhysicsScene.h"

namespace qw::test {
namespace {

using BodyType = Rigidbody::BodyType;
using LimitState = Joint::LimitState;

// Both cases hang the same bar on opposite sides, so gravity turns it in opposite directions:
// clockwise, which is negative, on the right, and positive on the left.
struct HingeCase {
    const char* name;
    float side;  // the bar hangs out to this side of the pivot
    float expectedAngle;
    LimitState expectedState;
};

class HingeLimitTest : public ::testing::TestWithParam<HingeCase> {};

TEST_P(HingeLimitTest, GravitySwingsTheBarToItsLimitAndItStopsThere) {
    const HingeCase& c = GetParam();
    PhysicsScene s;
    // A bar pinned to the world at the origin by one end.
    GameObject* bar = s.Box("bar", {c.side, 0}, {2.0f, 0.2f}, BodyType::Dynamic);
    auto* hinge = bar->AddComponent<HingeJoint>();
    // The anchor is local to the bar. For side 1 the centre is at (1, 0) and the anchor at (-1,
    // 0), which puts the pivot on the world origin.
    hinge->SetAnchor({-c.side, 0});
    hinge->SetLimits(-35.0f, 35.0f);
    hinge->SetUseLimits(true);
    ASSERT_TRUE(hinge->isBuilt());
    // The bar starts level, at angle 0, between the two limits.
    EXPECT_EQ(hinge->limitState(), LimitState::Inactive);
    s.Run(150);
    EXPECT_NEAR(hinge->jointAngle(), c.expectedAngle, 1.0f);
    EXPECT_EQ(hinge->limitState(), c.expectedState);
    // The world end does not turn and the bar started at 0, so the joint angle and the bar's own
    // rotation must agree.
    EXPECT_NEAR(bar->transform().rotation(), c.expectedAngle, 1.0f);
    // The pivot stays put.
    EXPECT_NEAR(bar->transform().TransformPoint({-c.side, 0}).Magnitude(), 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Sides, HingeLimitTest,
                         ::testing::Values(HingeCase{"right", 1.0f, -35.0f, LimitState::LowerLimit},
                                           HingeCase{"left", -1.0f, 35.0f, LimitState::UpperLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HingeJoint, MotorTurnsAgainstAPartnerBodyAndBreaksWhenThePartnerGoes) {
    PhysicsScene s;
    s.world->SetGravity({0, 0});
    GameObject* base = s.Box("base", {0, 0}, {1, 1}, BodyType::Static);
    GameObject* wheel = s.Ball("wheel", {0, 0}, 0.5f);
    auto* hinge = wheel->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(base->GetComponent<Rigidbody>());
    hinge->SetUseMotor(true);
    hinge->SetMotorSpeed(90.0f);
    hinge->SetMaxMotorTorque(1000.0f);
    // One second at 90 degrees per second gives a quarter turn. The angle's tolerance is wider
    // than the speed's because the wheel starts from rest.
    s.Run(50);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 1.0f);
    EXPECT_NEAR(hinge->jointAngle(), 90.0f, 3.0f);
    base->Destroy();
    s.Run(1);
    EXPECT_FALSE(hinge->isBuilt());
    // A joint that is not built reads as 0 rather than keeping its last angle.
    EXPECT_EQ(hinge->jointAngle(), 0.0f);
}

struct SliderCase {
    const char* name;
    Vector2 partner;
    Vector2 slider;
    Vector2 anchor;  // local to the slider
};

class SliderMotorTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderMotorTest, MotorDrivesAlongTheAxisFromPartnerToAnchorUpToTheLimit) {
    const SliderCase& c = GetParam();
    PhysicsScene s;
    s.world->SetGravity({0, 0});
    GameObject* partner = s.Box("partner", c.partner, {0.5f, 0.5f}, BodyType::Static);
    GameObject* slider = s.Box("slider", c.slider, {0.5f, 0.5f}, BodyType::Dynamic);
    auto* joint = slider->AddComponent<SliderJoint>();
    joint->SetAnchor(c.anchor);
    joint->SetConnectedBody(partner->GetComponent<Rigidbody>());
    joint->SetLimits(0.0f, 2.0f);
    joint->SetUseLimits(true);
    joint->SetUseMotor(true);
    joint->SetMotorSpeed(2.0f);
    joint->SetMaxMotorForce(50.0f);
    // The axis runs from the partner to the slider's anchor. For the diagonal case (3, 4) / 5 =
    // (0.6, 0.8); with the anchor offset it is (1, 3) normalized, not straight up.
    const Vector2 axis = (c.slider + c.anchor - c.partner).Normalized();
    EXPECT_NEAR(joint->axis().x, axis.x, 1e-5f);
    EXPECT_NEAR(joint->axis().y, axis.y, 1e-5f);
    // Translation starts at 0, which is the lower limit, so the state is known before any step.
    EXPECT_EQ(joint->limitState(), LimitState::LowerLimit);
    // Two seconds at speed 2 would cover 4 units, so the limit at 2 is what stops the slider.
    s.Run(100);
    EXPECT_NEAR(joint->jointTranslation(), 2.0f, 0.01f);
    EXPECT_EQ(joint->limitState(), LimitState::UpperLimit);
    // In the diagonal case this is (3, 4) + (1.2, 1.6) = (4.2, 5.6).
    const Vector2 expected = c.slider + axis * 2.0f;
    EXPECT_NEAR(slider->transform().position2D().x, expected.x, 0.01f);
    EXPECT_NEAR(slider->transform().position2D().y, expected.y, 0.01f);
    // Reversed, it runs back to the lower limit.
    joint->SetMotorSpeed(-2.0f);
    s.Run(100);
    EXPECT_NEAR(joint->jointTranslation(), 0.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Axes, SliderMotorTest,
                         ::testing::Values(SliderCase{"diagonal", {0, 0}, {3, 4}, {0, 0}},
                                           SliderCase{"anchor_offset", {0, 0}, {0, 3}, {1, 0}},
                                           SliderCase{"partner_above", {2, 5}, {2, 1}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderJoint, EqualLimitsAreReported) {
    PhysicsScene s;
    GameObject* slider = s.Box("slider", {0, 1}, {0.5f, 0.5f}, BodyType::Dynamic);
    auto* joint = slider->AddComponent<SliderJoint>();
    joint->SetLimits(0.5f, 0.5f);
    joint->SetUseLimits(true);
    // Equal limits have their own state, whatever the translation: it is still 0 here, below both
    // limits.
    EXPECT_EQ(joint->limitState(), LimitState::EqualLimits);
}

TEST(Joint, WaitsForItsBodyAndRebuildsWhenItComes) {
    PhysicsScene s;
    GameObject* bar = s.Object("bar", {1, 0});
    bar->AddComponent<BoxCollider>()->SetSize({2.0f, 0.2f});
    auto* hinge = bar->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0});
    // The hinge was added before any Rigidbody, so it has nothing to hold yet and must wait
    // without failing.
    EXPECT_FALSE(hinge->isBuilt());
    auto* body = bar->AddComponent<Rigidbody>();
    s.Run(1);
    EXPECT_TRUE(hinge->isBuilt());
    bar->DestroyComponent(body);
    s.Run(1);
    EXPECT_FALSE(hinge->isBuilt());
    bar->AddComponent<Rigidbody>();
    s.Run(20);
    EXPECT_TRUE(hinge->isBuilt());
    // The angle would read 0 without a built joint, so a clockwise swing shows that the hinge
    // really holds the new body.
    EXPECT_LT(hinge->jointAngle(), -1.0f);
}

}  // namespace
}  // namespace qw::test
