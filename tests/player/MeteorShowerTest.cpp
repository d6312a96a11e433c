/*
 * Runs a meteor shower frame by frame and checks how its meteors start, fall, come back in at the
 * top and halt when time stops. The fixture sets the bounds, direction and speed before the first
 * frame, and that frame must run before the meteors are looked at. Positions() takes a snapshot in
 * list order, so the tests compare index by index what one frame did to each meteor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "objects/MeteorShower.h"

namespace qw {
namespace {

struct Meteors : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        // A fixed seed makes the random starts and speeds repeat from run to run.
        Random::InitState(77);
        shower = scene.CreateObject("Shower")->AddComponent<MeteorShower>();
        // Corner and size: x goes from -20 to 20 and y from -10 to 10, so the top edge is y 10.
        shower->PositionBounds = Rect{-20, -10, 40, 20};
        shower->PositionZ = 30;
        shower->Direction = {-1, -1};
        shower->DirectionVariance = 0.3f;
        shower->SpeedBase = 0.4f;
        // The variance is the full width of the spread: 0.4 with 0.2 gives speeds from 0.3 to 0.5.
        shower->SpeedVariance = 0.2f;
        shower->Layer = 3;
        shower->ColorStart = Color(1, 0.9f, 0.6f, 1);
    }
    void TearDown() override {
        scene.Clear();
        // Keeps the zero time scale of one test from reaching the next.
        Time::Reset();
    }
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> out;
        for (const MeteorShower::Meteor& m : shower->Meteors()) {
            out.push_back(m.Object->transform().position2D());
        }
        return out;
    }

    Scene scene;
    MeteorShower* shower = nullptr;
};

TEST_F(Meteors, EachStartsInsideWithItsOwnSpeedAndTrail) {
    scene.Frame(kFrame);
    ASSERT_EQ(shower->Meteors().size(), 50u);
    for (const MeteorShower::Meteor& m : shower->Meteors()) {
        EXPECT_EQ(m.Object->name(), "Meteor");
        EXPECT_EQ(m.Object->layer(), 3);
        EXPECT_EQ(m.Object->transform().parent(), &shower->gameObject());
        EXPECT_EQ(m.Object->transform().position().z, 30.0f);
        EXPECT_TRUE(shower->PositionBounds.Contains(m.Object->transform().position2D()));
        EXPECT_GE(m.Speed, 0.3f);
        EXPECT_LE(m.Speed, 0.5f);
        const TrailRenderer* trail = m.Trail.get();
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->time(), 1.0f);
        EXPECT_GE(trail->startWidth(), 0.25f);
        EXPECT_LE(trail->startWidth(), 0.75f);
        EXPECT_EQ(trail->endWidth(), 0.0f);
        EXPECT_EQ(trail->startColor(), shower->ColorStart);
        EXPECT_EQ(trail->endColor(), shower->ColorEnd);
    }
}

TEST_F(Meteors, TheyAllFallDownLeftAndReEnterAtTheTopWithAFreshTrail) {
    scene.Frame(kFrame);
    std::vector<Vector2> before = Positions();
    int reentries = 0;
    for (int frame = 0; frame < 400; ++frame) {
        scene.Frame(kFrame);
        const std::vector<Vector2> after = Positions();
        for (size_t i = 0; i < after.size(); ++i) {
            const MeteorShower::Meteor& m = shower->Meteors()[i];
            const Vector2 step = after[i] - before[i];
            // An exact comparison is enough, since a returning meteor is put right on the edge.
            // Its jump upward is no normal step, so direction and length are checked only for the
            // others.
            if (after[i].y == 10.0f) {  // back at the top edge
                ++reentries;
                EXPECT_LE(m.Trail->positionCount(), 1u) << "its trail was cleared";
                EXPECT_EQ(m.Object->transform().position().z, 30.0f);
                EXPECT_TRUE(after[i].x >= -20 && after[i].x <= 20);
            } else {
                EXPECT_LT(step.x, 0.0f);
                EXPECT_LT(step.y, 0.0f);
                EXPECT_NEAR(step.Magnitude(), m.Speed, 1e-4f) << "a distance per frame";
            }
        }
        before = after;
    }
    // There are 50 meteors, so more than 50 returns means that at least one came back twice.
    EXPECT_GT(reentries, 50) << "every meteor crossed the 20-unit box several times";
}

TEST_F(Meteors, StoppedTimeStopsThem) {
    scene.Frame(kFrame);
    Time::SetTimeScale(0.0f);
    const std::vector<Vector2> before = Positions();
    for (int frame = 0; frame < 10; ++frame) {
        scene.Frame(kFrame);
    }
    EXPECT_EQ(Positions(), before);
}

}  // namespace
}  // namespace qw
