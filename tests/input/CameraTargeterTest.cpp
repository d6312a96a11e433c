/*
 * Tests the static front that the game uses to steer the camera rig: choosing targets, easing
 * offsets, caching, clean-up and zones in the level. The calls are static but act through the
 * CameraTargeter component created in SetUp, so one must be alive in the scene. Results are read
 * mostly from the rig's target list and the camera itself. Destroyed objects go at the end of a
 * frame, so tests that depend on that run Frames, not just Settle.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "input/CameraTargeter.h"
#include "input/CameraTriggerInfluence.h"
#include "level/LevelCamera.h"

namespace qw::test {
namespace {

class CameraTargeterTest : public CameraFixture {
protected:
    void SetUp() override {
        // The base comes first, because the scene, camera and rig must exist before the targeter
        // is added.
        CameraFixture::SetUp();
        targeter = scene.CreateObject("Managers")->AddComponent<CameraTargeter>();
    }

    CameraTargeter* targeter = nullptr;
};

TEST_F(CameraTargeterTest, StartsWithZoomToFitOffAndServesTheLevelZones) {
    EXPECT_FALSE(CameraTargeter::ZoomToFit());
    // The targeter connects itself as the level's camera and must disconnect when destroyed, or
    // the level would keep a link to a dead object.
    EXPECT_NE(LevelCamera::Connected(), nullptr);
    targeter->gameObject().Destroy();
    Frames(1);
    EXPECT_EQ(LevelCamera::Connected(), nullptr);
}

TEST_F(CameraTargeterTest, AddingATargetTwiceChangesNothing) {
    GameObject* a = At({0, 0});
    CameraTargeter::SetTarget(a->transform());
    // A target already in the list is not added again; a second entry would count as several
    // targets and switch zoom to fit on.
    CameraTargeter::AddTarget(a->transform());
    EXPECT_FALSE(CameraTargeter::HasMultipleTargets());
    EXPECT_FALSE(CameraTargeter::ZoomToFit());

    CameraTargeter::AddTarget(At({5, 5})->transform());
    EXPECT_TRUE(CameraTargeter::HasMultipleTargets());
    EXPECT_TRUE(CameraTargeter::ZoomToFit());

    // SetTarget replaces the whole list, so the second target is gone as well.
    CameraTargeter::SetTarget(a->transform());
    EXPECT_FALSE(CameraTargeter::HasMultipleTargets());
}

TEST_F(CameraTargeterTest, RestoreSkipsCachedTargetsDestroyedMeanwhile) {
    GameObject* kept = At({0, 0});
    GameObject* lost = At({9, 9});
    CameraTargeter::SetTarget(kept->transform());
    CameraTargeter::AddTarget(lost->transform());
    CameraTargeter::CacheTargets();
    // Caching empties the rig's list as well as remembering it.
    EXPECT_TRUE(rig->CameraTargets().empty());

    // Added between caching and restoring, this target is dropped: the restore replaces the
    // current list instead of adding to it.
    CameraTargeter::AddTarget(At({50, 50})->transform());
    lost->Destroy();
    // The destruction must have landed before the restore, or the lost target would still be there
    // to bring back.
    Frames(1);
    CameraTargeter::RestoreTargets();
    ASSERT_EQ(rig->CameraTargets().size(), 1u);
    EXPECT_EQ(rig->CameraTargets()[0].TargetTransform(), &kept->transform());

    CameraTargeter::RestoreTargets();
    EXPECT_TRUE(rig->CameraTargets().empty()) << "the cache is used once";
}

TEST_F(CameraTargeterTest, ClearedOffsetEasesHomeOverHalfASecond) {
    CameraTargeter::SetTarget(At({0, 0})->transform());
    CameraTargeter::SetOffset({4, 2});
    EXPECT_EQ(rig->FirstTarget()->TargetOffset, Vector2(4, 2));
    CameraTargeter::ClearOffset();
    Frames(15);  // a quarter second
    const Vector2 halfway = rig->FirstTarget()->TargetOffset;
    EXPECT_GT(halfway.x, 0.0f);
    EXPECT_LT(halfway.x, 4.0f);
    EXPECT_NEAR(halfway.y * 2.0f, halfway.x, 1e-4f) << "it returns along a straight line";
    // 31 frames in all, just over the half second, so the offset must have arrived at exactly
    // zero.
    Frames(16);
    EXPECT_EQ(rig->FirstTarget()->TargetOffset, Vector2(0, 0));
    // If the finished return were still running, it would pull this new offset back to zero within
    // the next frames.
    CameraTargeter::SetOffset({1, 1});
    Frames(5);
    EXPECT_EQ(rig->FirstTarget()->TargetOffset, Vector2(1, 1)) << "a finished return leaves new offsets alone";
}

TEST_F(CameraTargeterTest, CleanupDropsTargetsAndPutsTheCameraAtTheOrigin) {
    CameraTargeter::SetTarget(At({30, 40})->transform());
    CameraTargeter::MoveCameraInstantlyToPosition({30, 40});
    EXPECT_EQ(CameraAt(), Vector2(30, 40));
    CameraTargeter::UpdateScreenSize(15.0f);
    CameraTargeter::Cleanup();
    EXPECT_TRUE(rig->CameraTargets().empty());
    // Clean-up moves the camera itself; no rig step runs between the call and this check.
    EXPECT_EQ(CameraAt(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(CameraTargeter::GetScreenSize(), 15.0f) << "the size is kept";
}

TEST_F(CameraTargeterTest, AreaFramesItselfWhileTheCharacterIsInside) {
    GameObject* character = At({-30, 0}, "Character");
    CameraTargeter::SetTarget(character->transform());
    GameObject* marker = At({10, 20}, "CameraTarget");
    // The area is 12 x 8 around the marker at (10, 20), so its corners are (10 - 6, 20 - 4) = (4,
    // 16) and (16, 24).
    CameraTargeter::SetTriggerArea(marker->transform(), {0, 0}, {12, 8});
    auto* area = marker->GetComponentsInChildren<CameraTriggerInfluence>().front();
    area->Target = character->ref();  // no level character in this scene
    Settle(1.0f);
    EXPECT_TRUE(CameraTargeter::ActiveInfluences().empty());

    character->transform().SetPosition(Vector2(12, 18));
    Settle(5.0f);
    ASSERT_EQ(CameraTargeter::ActiveInfluences().size(), 1u);
    // While the area is active, two focus points at its corners stand in for the character as
    // targets. Zoom to fit then frames the whole area.
    ASSERT_EQ(rig->CameraTargets().size(), 2u);
    EXPECT_EQ(rig->CameraTargets()[0].TargetTransform()->position2D(), Vector2(4, 16));
    EXPECT_EQ(rig->CameraTargets()[1].TargetTransform()->position2D(), Vector2(16, 24));
    EXPECT_TRUE(CameraTargeter::ZoomToFit());
    const Rect view = camera->WorldBounds();
    EXPECT_TRUE(view.Contains({4, 16}) && view.Contains({16, 24}));

    CameraTargeter::DisableInfluences();
    EXPECT_FALSE(area->gameObject().activeSelf());
    // Switched on again before the character leaves, so that the area can notice the exit and give
    // the character back as the target.
    CameraTargeter::EnableInfluences();

    character->transform().SetPosition(Vector2(40, 20));
    Settle(1.0f);
    // Settle runs no scene frame, and the focus points are removed only when one ends. Without
    // this the search for FocusPoint1 could still find one.
    Frames(1);
    EXPECT_TRUE(CameraTargeter::ActiveInfluences().empty());
    ASSERT_EQ(rig->CameraTargets().size(), 1u);
    EXPECT_EQ(rig->CameraTargets()[0].TargetTransform(), &character->transform());
    EXPECT_EQ(scene.Find("FocusPoint1"), nullptr);
}

TEST_F(CameraTargeterTest, InfluenceZoneIsACircleAroundTheOffsetPoint) {
    GameObject* marker = At({0, 0}, "CameraTarget");
    GameObject* character = At({0, 0}, "Character");
    CameraTargeter::SetTriggerInfluence(marker->transform(), 3.0f, {1, 2}, &character->transform(), 0.9f);
    const auto zones = marker->GetComponentsInChildren<CameraTriggerInfluence>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->gameObject().name(), "TriggerInfluence");
    EXPECT_EQ(zones[0]->transform().position2D(), Vector2(1, 2));
    // A radius of 3 becomes a scale of 6, since zones are sized by their diameter.
    EXPECT_EQ(zones[0]->transform().lossyScale(), Vector2(6, 6));
    EXPECT_FLOAT_EQ(zones[0]->ExclusiveInfluencePercentage, 0.9f);
    // The focus is the marker itself, not the offset point around which the circle lies.
    EXPECT_EQ(zones[0]->FocusPoint.get(), marker);
    EXPECT_EQ(zones[0]->Target.get(), character);
}

TEST_F(CameraTargeterTest, WithoutARigEveryCallIsHarmless) {
    // Both are destroyed so that the new targeter starts in a scene that has a camera but no rig.
    // After the next frame the fixture's rig and targeter pointers are dangling and must not be
    // used.
    rig->gameObject().DestroyComponent(rig);
    targeter->gameObject().Destroy();
    Frames(1);
    GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<CameraTargeter>();
    GameObject* a = At({1, 1});
    CameraTargeter::SetTarget(a->transform());
    CameraTargeter::AddTarget(At({2, 2})->transform());
    CameraTargeter::MoveCameraInstantlyToPosition({5, 5});
    CameraTargeter::Cleanup();
    EXPECT_FALSE(CameraTargeter::HasMultipleTargets());
    // With no rig to ask, the size is read from the camera.
    EXPECT_FLOAT_EQ(CameraTargeter::GetScreenSize(), camera->orthographicSize());
    // The jump to (5, 5) had no rig to act on, and the camera has stayed where the fixture put it.
    EXPECT_EQ(CameraAt(), Vector2(0, 0));
}

}  // namespace
}  // namespace qw::test
