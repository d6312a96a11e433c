#include <gtest/gtest.h>

#include "GroundedCharacter.h"
#include "SavedRecord.h"
#include "fx/EffectsManager.h"
#include "input/CameraRig.h"
#include "player/PlayerDeadzone.h"
#include "player/PlayerHeightLine.h"

namespace qw {
namespace {

// A grounded character with the effects, the camera rig, the dead zone and
// the height line, over a fresh saved record of its own.
struct Wired : test::GroundedCharacter {
    explicit Wired(GameMode mode = GameMode::Normal) {
        flow->Mode = mode;
        rig = camera->gameObject().AddComponent<CameraRig>();
        GameObject* managers = scene.Find("Managers");
        effects = managers->AddComponent<EffectsManager>();
        line = &PlayerHeightLine::AddTo(*managers);
        deadzone = managers->AddComponent<PlayerDeadzone>();
        Frames(1);
        deadzone->SetActive(true);
    }
    bool CameraLimited() { return rig->NumericBoundaries().Enabled; }

    CameraRig* rig = nullptr;
    EffectsManager* effects = nullptr;
    PlayerHeightLine* line = nullptr;
    PlayerDeadzone* deadzone = nullptr;
    test::SavedRecord record;
};

TEST(AidsWiring, ZoomViewGreysAndFreesTheCameraUntilFourSecondsAfterItCloses) {
    struct Case {
        const char* name;
        GameMode mode;
        bool reopened;  // zoomed out again before the limit came back
        bool limitedAfter;
    } const cases[] = {
        {"back on four seconds later", GameMode::Normal, false, true},
        {"never in the sandbox", GameMode::Sandbox, false, false},
        {"a view opened meanwhile keeps it off", GameMode::Normal, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wired s(c.mode);
        s.character->ZoomOnLevel(true);
        EXPECT_FLOAT_EQ(s.effects->GreyScaleAmount(), 0.5f);
        EXPECT_FALSE(s.CameraLimited());
        s.character->ZoomOnLevel(false);
        EXPECT_FLOAT_EQ(s.effects->GreyScaleAmount(), 0.0f);
        // Four seconds of game time: two of real time at the game's time scale.
        s.Wait(1.5f);
        if (c.reopened) {
            s.character->ZoomOnLevel(true);
        }
        EXPECT_FALSE(s.CameraLimited());
        s.Wait(1.0f);
        EXPECT_EQ(s.CameraLimited(), c.limitedAfter);
        s.Wait(3.0f);
        EXPECT_EQ(s.CameraLimited(), c.limitedAfter);
    }
}

TEST(AidsWiring, NewSafeHeightsRaiseTheDeadZoneAndTheLineTheGoalOnlyTheLine) {
    Wired s;
    s.flow->SetState(GameState::WaitForPlayerStart);
    s.flow->SetState(GameState::Playing);
    s.Wait(2.0f);
    EXPECT_NEAR(s.deadzone->SafeHeight(), 1.0f, 0.1f) << "the spawn on the ground is safe";
    // Stuck to a still ledge higher up.
    s.character->Detach(true);
    s.character->MoveTo({0.0f, 8.0f});
    s.Block("Rock", {3.0f, 8.0f}, {4.0f, 4.0f});
    s.Wait(0.5f);
    s.Frames(1);
    ASSERT_TRUE(s.character->IsAttached());
    s.Wait(2.0f);
    EXPECT_NEAR(s.deadzone->SafeHeight(), 8.0f, 0.1f);
    EXPECT_NEAR(s.line->Height(), 8.0f, 0.1f);
    // The goal, an area as restore makes it, raises only the line.
    s.character->Detach(true);
    s.character->MoveTo({-10.0f, 20.0f});
    TouchIt& goal = s.Block("Goal", {-10.0f, 20.0f}, {4.0f, 4.0f});
    goal.Collider->SetIsTrigger(true);
    goal.gameObject().SetLayer(PhysicsLayers::NameToLayer("Trigger"));
    s.Wait(2.0f);
    EXPECT_NEAR(s.line->Height(), 20.0f, 0.5f);
    EXPECT_NEAR(s.deadzone->SafeHeight(), 8.0f, 0.1f);
    EXPECT_EQ(s.Events("goal").size(), 1u);
}

}  // namespace
}  // namespace qw
