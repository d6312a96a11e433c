/*
 * Drives the resize power through simulated holds: Activate begins one, Deactivate ends it early,
 * and the fixture's RunTo steps frames in between and times them. The tests check how long a hold
 * takes, that the next one reverses direction, that the contact point stays put, and that walls
 * stop the growth.
 */
#include <gtest/gtest.h>

#include "GroundedCharacter.h"

namespace qw {
namespace {

using test::ControllerScene;

struct Resize : test::GroundedCharacter {
    Resize() { resize = character->Resize(); }
    // Frames until the scale reaches `scale` (from either side); the unscaled seconds it took.
    float RunTo(float scale) {
        const float start = Time::unscaledTime();
        const bool up = resize->Scale() < scale;
        // The direction is fixed beforehand, so a frame that oversteps the target still ends the
        // loop. The limit of 300 frames ends it when the scale never gets there.
        for (int i = 0; i < 300 && (up ? resize->Scale() < scale : resize->Scale() > scale); ++i) {
            Frames(1);
        }
        return Time::unscaledTime() - start;
    }
    CharacterPowerResize* resize = nullptr;
};

TEST(ResizeHold, FromTwoBackToOneTakesTwoThirdsOfTheFullTime) {
    Resize s;
    s.resize->Activate();
    s.RunTo(2.0f);
    s.resize->Deactivate(nullptr);
    // The scale moves in frame steps and may stop a little past 2, so the expected time is worked
    // out from the value reached; an exact 2 gives 2 / 3 of the full duration.
    const float reached = s.resize->Scale();
    s.resize->Activate();
    const float took = s.RunTo(1.0f);
    EXPECT_NEAR(took, CharacterPowerResize::s_scaleDuration * reached / 3.0f, 2.0f * ControllerScene::kFrame);
    EXPECT_NEAR(took, 0.43f, 0.05f);
    EXPECT_FLOAT_EQ(s.resize->Scale(), 1.0f);
}

TEST(ResizeHold, AFullGrowthIsUndoneByTheNextHold) {
    Resize s;
    s.resize->Activate();
    EXPECT_NEAR(s.RunTo(3.0f), CharacterPowerResize::s_scaleDuration, 2.0f * ControllerScene::kFrame);
    s.Frames(2);
    EXPECT_FALSE(s.resize->IsActivated());
    s.resize->Activate();
    s.RunTo(1.0f);
    EXPECT_FLOAT_EQ(s.resize->Scale(), 1.0f);
}

TEST(ResizeHold, AttachedItGrowsAboutItsContactPoint) {
    Resize s;
    ASSERT_TRUE(s.character->IsAttached());
    const GameObject* carrier = s.character->AttachedObject();
    // Kept in world space before the growth, as the reference for both the tripled distance and
    // the unmoved contact.
    const Vector2 contact = carrier->transform().TransformPoint(s.character->AttachedLocalContactPoint());
    const float before = Vector2::Distance(s.character->transform().position2D(), contact);
    s.resize->Activate();
    s.RunTo(3.0f);
    EXPECT_EQ(s.character->AttachedObject(), carrier);
    EXPECT_NEAR(Vector2::Distance(s.character->transform().position2D(), contact), before * 3.0f, 1e-3f);
    const Vector2 after = carrier->transform().TransformPoint(s.character->AttachedLocalContactPoint());
    EXPECT_EQ(after, contact);
}

TEST(ResizeHold, GrowthBetweenWallsStopsAndTheNextHoldShrinks) {
    ControllerScene s;
    s.Block("Rock", {0, -1}, {20, 2});
    // Walls 2 wide centred at 2.6 on either side have their inner faces at -1.6 and 1.6, a gap of
    // 3.2 units.
    s.Block("Rock", {-2.6f, 4}, {2, 10});
    s.Block("Rock", {2.6f, 4}, {2, 10});
    PlayerController& c = s.Spawn({0, 1});
    c.Detach(false);
    s.Frames(5);
    c.Resize()->Activate();
    // Longer than a full growth takes, so a scale still below 2 is not just a growth cut short by
    // the clock.
    s.Wait(1.0f);
    EXPECT_LT(c.Resize()->Scale(), 2.0f) << "the walls stop it";
    EXPECT_FALSE(c.Resize()->IsResizing());
    EXPECT_TRUE(c.Resize()->IsEnlarged()) << "the next hold goes down";
}

}  // namespace
}  // namespace qw
