/*
 * Tests the camera rig by giving it targets, advancing it and comparing where the camera ends up
 * and how large its view is. Most tests use Settle to skip the easing and check the resting place;
 * those about timing, shakes or destruction run whole frames instead. The groups cover the
 * weighted centre, zoom to fit, animated screen size, trigger zones, the lower boundary, shakes
 * and the choice of update step. Expected values rely on the fixture's size of 10, which is half
 * the height of the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "input/CameraTriggerInfluence.h"

namespace qw::test {
namespace {

using CameraRigTest = CameraFixture;

struct FollowedTarget {
    Vector2 position;
    float influenceH;
    float influenceV;
    Vector2 offset;
};

struct CentreCase {
    const char* name;
    std::vector<FollowedTarget> targets;
    Vector2 centre;
};

TEST_F(CameraRigTest, SettlesOnTheWeightedCentreOfItsTargetsAndOffsets) {
    // Each axis is averaged by its own weights. In the third case x is (0 * 1 + 10 * 3) / 4 = 7.5,
    // while y ignores the second target, whose weight there is 0. In the last, y is ((0 + 4) * 3 +
    // 0 * 1) / 4 = 3, so an offset is added before weighing.
    const CentreCase cases[] = {
        {"one target with its offset", {{{4, 6}, 1, 1, {2, -1}}}, {6, 5}},
        {"two equal targets", {{{0, 0}, 1, 1, {}}, {{10, 20}, 1, 1, {}}}, {5, 10}},
        {"weights per axis", {{{0, 0}, 1, 1, {}}, {{10, 10}, 3, 0, {}}}, {7.5f, 0}},
        {"offsets weigh with their target", {{{0, 0}, 1, 3, {0, 4}}, {{8, 0}, 1, 1, {}}}, {4, 3}},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig->RemoveAllCameraTargets();
        // Starting far from every expected centre makes each case travel, so a rig that stays put
        // cannot pass.
        rig->MoveCameraInstantlyToPosition({-30, 40});
        for (const FollowedTarget& t : c.targets) {
            rig->AddCameraTarget({At(t.position)->ref(), t.influenceH, t.influenceV, t.offset});
        }
        Settle();
        EXPECT_NEAR(CameraAt().x, c.centre.x, 1e-3f);
        EXPECT_NEAR(CameraAt().y, c.centre.y, 1e-3f);
        // The rig moves in the plane only; the depth set by the fixture must survive.
        EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
    }
}

TEST_F(CameraRigTest, EasesTowardsItsTargetAndForgetsDestroyedOnes) {
    // Were this target still counted, the centre would be at x = (-50 + 10) / 2 = -20 and the
    // camera would move left, failing the first step.
    GameObject* gone = At({-50, -50});
    rig->AddCameraTarget({gone->ref()});
    rig->AddCameraTarget({At({10, 0})->ref()});
    gone->Destroy();
    Frames(1);  // the destruction lands at the end of the frame

    // The frame above may already have moved the camera, so it is put back to match the starting
    // value of previous.
    rig->MoveCameraInstantlyToPosition({0, 0});
    float previous = 0.0f;
    for (int i = 0; i < 5; ++i) {
        rig->Move(kFrame);
        EXPECT_GT(CameraAt().x, previous) << "each step closes in";
        EXPECT_LT(CameraAt().x, 10.0f) << "and never jumps all the way";
        previous = CameraAt().x;
    }
    Settle();
    EXPECT_NEAR(CameraAt().x, 10.0f, 1e-3f);
    // The destroyed target is taken off the list, not just skipped in the average.
    EXPECT_EQ(rig->CameraTargets().size(), 1u);
}

TEST_F(CameraRigTest, MoveInstantlyJumpsWithoutEasing) {
    rig->AddCameraTarget({At({3, 4})->ref()});
    rig->MoveCameraInstantlyToPosition({3, 4});
    EXPECT_EQ(CameraAt(), Vector2(3, 4));
    // With the camera already on its target, a normal move must leave it there; leftover easing
    // from before the jump would show here.
    rig->Move(kFrame);
    EXPECT_NEAR(CameraAt().x, 3.0f, 1e-5f);
    EXPECT_NEAR(CameraAt().y, 4.0f, 1e-5f);
}

struct FitCase {
    const char* name;
    std::vector<Vector2> targets;
    float expectedSize;  // 0: only check that everything is in view
};

TEST_F(CameraRigTest, ZoomToFitFramesEveryTargetWithinItsSizeLimits) {
    rig->ZoomToFit().MinSize = 4.0f;
    rig->ZoomToFit().MaxSize = 60.0f;
    // A size of 0 means the fit is judged by what is in view. The wide spread needs a half width
    // of 30, which at 800 x 600 is a size of at least 22.5. The far targets would need 500, so the
    // limit of 60 holds.
    const FitCase cases[] = {
        {"tall spread", {{0, -20}, {2, 20}}, 0.0f},
        {"wide spread", {{-30, 0}, {30, 5}}, 0.0f},
        {"three uneven targets", {{0, 0}, {4, 0}, {40, 12}}, 0.0f},
        {"close targets stop at the smallest size", {{0, 0}, {1, 1}}, 4.0f},
        {"far targets stop at the largest size", {{0, -500}, {0, 500}}, 60.0f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig->RemoveAllCameraTargets();
        for (Vector2 p : c.targets) {
            rig->AddCameraTarget({At(p)->ref()});
        }
        Settle();
        if (c.expectedSize > 0.0f) {
            EXPECT_NEAR(camera->orthographicSize(), c.expectedSize, 1e-3f);
            // At the largest size the far targets cannot all be in view, so cases with an exact
            // size skip the visibility check.
            continue;
        }
        const Rect view = camera->WorldBounds();
        for (Vector2 p : c.targets) {
            EXPECT_TRUE(view.Contains(p)) << p.x << ", " << p.y;
        }
        EXPECT_LE(camera->orthographicSize(), 60.0f);
    }
}

TEST_F(CameraRigTest, ZoomToFitReturnsToTheScreenSizeWithOneTarget) {
    GameObject* second = At({0, 50});
    rig->AddCameraTarget({At({0, 0})->ref()});
    rig->AddCameraTarget({second->ref()});
    Settle();
    // Targets 50 units apart need a half height of at least 25, and more once there is a margin.
    EXPECT_GT(camera->orthographicSize(), 25.0f);

    rig->RemoveCameraTarget(second->transform());
    Settle();
    // With one target left the size goes back to the screen size of 10 set by the fixture, not to
    // the last fitted one.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f);
    EXPECT_FALSE(rig->ZoomToFit().IsFitting());

    rig->ZoomToFit().Enabled = false;
    rig->AddCameraTarget({second->ref()});
    Settle();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f) << "switched off, several targets keep the screen size";
}

TEST_F(CameraRigTest, ScreenSizeAnimatesEasedOverItsDuration) {
    rig->AddCameraTarget({At({0, 0})->ref()});
    rig->UpdateScreenSize(20.0f, 1.0f);
    // The size has not changed yet: with a duration given, the call only starts the animation.
    EXPECT_FLOAT_EQ(rig->ScreenSize(), 10.0f);
    // Half of the one second. The midpoint of 10 and 20 is 15, and the wide window around it
    // leaves the easing curve free. The 40 frames after it run past the end.
    Frames(30);
    EXPECT_GT(camera->orthographicSize(), 12.0f);
    EXPECT_LT(camera->orthographicSize(), 18.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.0f);

    rig->UpdateScreenSize(7.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.0f) << "without a duration the size changes at once";
}

struct ZoneCase {
    const char* name;
    Vector2 watched;
    bool inside;
    // Where the camera settles: the share of the way from the watched point to the focus.
    float pull;
};

// A circle of radius 4 at (10, 0), exclusive over 75 % of its radius,
// pulling towards a focus point at (10, 8).
TEST_F(CameraRigTest, ZonePullsTowardsItsFocusOnlyWhileTheWatchedPointIsInside) {
    // The radius of 4 gives full pull up to 3 units and a fading band from 3 to 4. At x = 13.5 the
    // watched point is 3.5 units out, half way through the band, so the camera rests half way to
    // the focus, at (11.75, 4).
    const ZoneCase cases[] = {
        {"at the centre", {10, 0}, true, 1.0f},
        {"in the exclusive part", {12.9f, 0}, true, 1.0f},
        {"half way through the border band", {13.5f, 0}, true, 0.5f},
        {"just outside", {14.2f, 0}, false, 0.0f},
        {"far away", {-20, 0}, false, 0.0f},
    };
    GameObject* focus = At({10, 8}, "Focus");
    GameObject* zoneObject = At({10, 0}, "Zone");
    // The scale is the circle's diameter, so 8 means a radius of 4.
    zoneObject->transform().SetLocalScale({8, 8});
    auto* zone = zoneObject->AddComponent<CameraTriggerInfluence>();
    zone->FocusPoint = focus->ref();
    zone->ExclusiveInfluencePercentage = 0.75f;
    int entered = 0, exited = 0;
    zone->OnEnteredTrigger = [&] { ++entered; };
    zone->OnExitedTrigger = [&] { ++exited; };
    GameObject* target = At({0, 0});
    rig->AddCameraTarget({target->ref()});
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform().SetPosition(c.watched);
        Settle(20.0f);
        EXPECT_EQ(zone->IsInside(), c.inside);
        const Vector2 expected = Vector2::Lerp(c.watched, focus->transform().position2D(), c.pull);
        EXPECT_NEAR(CameraAt().x, expected.x, 1e-2f);
        EXPECT_NEAR(CameraAt().y, expected.y, 1e-2f);
    }
    // The target goes through three places inside and then two outside, which makes one entry and
    // one exit. The order of the cases matters for these counts.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(CameraRigTest, ZoneWatchingATargetIgnoresTheCameraTargets) {
    GameObject* zoneObject = At({0, 0}, "Zone");
    zoneObject->transform().SetLocalScale({4, 4});
    auto* zone = zoneObject->AddComponent<CameraTriggerInfluence>();
    zone->FocusPoint = At({0, 10}, "Focus")->ref();
    zone->Shape = CameraTriggerInfluence::TriggerShape::Rectangle;
    // No fading band: anywhere inside, the focus takes over fully, so the camera can be expected
    // exactly at y = 10.
    zone->ExclusiveInfluencePercentage = 1.0f;
    GameObject* watched = At({30, 30}, "Watched");
    zone->Target = watched->ref();
    zone->WatchTarget = true;
    rig->AddCameraTarget({At({1, 1})->ref()});  // inside the zone, but not watched
    Settle();
    EXPECT_FALSE(zone->IsInside());
    EXPECT_NEAR(CameraAt().y, 1.0f, 1e-3f);

    // The square reaches 2 units each way. This point is about 2.7 from the centre, so a circle of
    // the same size would miss it and only the rectangle shape finds it.
    watched->transform().SetPosition(Vector2(1.9f, -1.9f));  // a corner of the square
    Settle();
    EXPECT_TRUE(zone->IsInside());
    EXPECT_NEAR(CameraAt().y, 10.0f, 1e-3f);

    // The watched object is still inside, so only the switch can explain the camera's return to
    // its target.
    zone->SetEnabled(false);
    Settle();
    EXPECT_NEAR(CameraAt().y, 1.0f, 1e-3f) << "a switched-off zone does not pull";
}

TEST_F(CameraRigTest, LowerBoundaryHoldsTheViewAboveItsHeight) {
    GameObject* target = At({0, -40});
    rig->AddCameraTarget({target->ref()});
    rig->NumericBoundaries().BottomBoundary = -12.0f;
    rig->NumericBoundaries().Enabled = true;
    Settle();
    // The limit applies to the lower edge of the view, not to its centre. With a size of 10 the
    // centre stops at y = -2.
    EXPECT_NEAR(camera->WorldBounds().y, -12.0f, 1e-3f);

    rig->MoveCameraInstantlyToPosition({0, -100});
    EXPECT_NEAR(CameraAt().y, -2.0f, 1e-3f) << "even a jump stops at the limit";

    target->transform().SetPosition(Vector2(0, 30));
    Settle();
    EXPECT_NEAR(CameraAt().y, 30.0f, 1e-3f) << "above the limit it follows freely";

    rig->NumericBoundaries().Enabled = false;
    target->transform().SetPosition(Vector2(0, -40));
    Settle();
    EXPECT_NEAR(CameraAt().y, -40.0f, 1e-3f);
}

TEST_F(CameraRigTest, ShakeFadesAwayAndReportsItsEndOnce) {
    rig->AddCameraTarget({At({5, 5})->ref()});
    rig->MoveCameraInstantlyToPosition({5, 5});
    int done = 0;
    rig->Shake().Shake({{1.0f, 1.0f}, 0.6f, 18.0f}, [&] { ++done; });
    std::vector<float> away;
    for (int i = 0; i < 36; ++i) {  // the shake's 0.6 s
        Frames(1);
        away.push_back(Vector2::Distance(CameraAt(), {5, 5}));
        // The strength is 1 on each axis, so the farthest possible point is the diagonal, the
        // square root of 2.
        EXPECT_LE(away.back(), std::sqrt(2.0f) + 1e-4f);
    }
    // Compares the peaks of the first and last 12 frames, 0.2 s each, since a single frame may
    // pass near the centre at any time.
    const float early = *std::max_element(away.begin(), away.begin() + 12);
    const float late = *std::max_element(away.begin() + 24, away.end());
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early * 0.3f);
    // A few frames beyond 0.6 s, so that rounding in the summed frame times cannot leave the shake
    // unfinished.
    Frames(3);
    EXPECT_FALSE(rig->Shake().IsShaking());
    EXPECT_NEAR(CameraAt().x, 5.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 5.0f, 1e-4f);
    EXPECT_EQ(done, 1);
}

TEST_F(CameraRigTest, StoppedShakeDropsItsCallback) {
    int done = 0;
    rig->Shake().Shake({}, [&] { ++done; });
    rig->Shake().StopShaking();
    // A full second, in which a callback left behind would have had time to run.
    Frames(60);
    EXPECT_EQ(done, 0);
}

TEST_F(CameraRigTest, UpdateTypeChoosesThePhysicsStepOrTheFrame) {
    rig->AddCameraTarget({At({10, 0})->ref()});
    Time::SetFixedDeltaTime(1.0f);  // no physics step within one short frame
    rig->UpdateType = CameraUpdateType::FixedUpdate;
    Frames(1);
    EXPECT_FLOAT_EQ(CameraAt().x, 0.0f);
    rig->UpdateType = CameraUpdateType::LateUpdate;
    Frames(1);
    EXPECT_GT(CameraAt().x, 0.0f);
}

}  // namespace
}  // namespace qw::test
