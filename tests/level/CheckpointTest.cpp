/*
 * Runs a one-section level with four save points and checks what reaching one does to the spawn
 * point, the timer, the jump count and the collectables, and what a reload then keeps or forgets.
 * SetUp writes the section and loads the level from its start; the tests move the character with
 * Touch and reload through RetryLevel or the Retry state. A reload replaces the level's objects,
 * so save points are looked up through Point each time they are needed.
 */
#include "LevelFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/PhysicsTime.h"
#include "level/LevelSavePoint.h"
#include "player/ModManager.h"
#include "player/PlayerController.h"
#include "player/SlingshotProjectile.h"

namespace qw::test {
namespace {

// Reloads the level from inside a frame, as a death does.
struct RetryOnce : Component {
    // The flag is set before the reload, so the level is reloaded once however many more frames
    // run. The call comes from within an update, while the scene is still going through its
    // objects.
    void Update() override {
        if (!done) {
            done = true;
            LevelManager::Instance()->RetryLevel(false);
        }
    }
    bool done = false;
};

// Level 0 is one section: save points 0, 1, 2 and 3 on ledges up a wall,
// and two collectables.
class Checkpoints : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Section 41 because that is the only section the catalogue lists for level 0.
        TouchItLevel& level = Section(41, {}, {{{-6, 1}, 0}, {{-6, 11}, 1}, {{-6, 21}, 2}, {{-6, 31}, 3}});
        for (int i = 1; i <= 3; ++i) {
            // The boxes are 1 high and centred half a unit below a multiple of 10, so their tops
            // lie at y = 10, 20 and 30, one unit under save points 1, 2 and 3. Their ids are 11 to
            // 13, clear of the collectables' 5 and 6.
            level.Objects.push_back(Box("Rock", {-6, 10.0f * static_cast<float>(i) - 0.5f}, {4, 1}, 10 + i));
        }
        level.Objects.push_back(Box("Collectable", {4, 1}, {0.8f, 0.8f}, 5));
        level.Objects.push_back(Box("Collectable", {4, 3}, {0.8f, 0.8f}, 6));
        WriteSections();
        PhysicsTime::Enable(true);
        ASSERT_TRUE(levels->LoadRegularLevel(0, true));
        Frames(2);
    }

    LevelSavePoint* Point(int id) {
        // Level() is null when the level was loaded as sections; the save points are then in the
        // first one. With neither present, at(0) throws.
        const TouchItLevel* level = levels->Level() != nullptr ? levels->Level() : levels->LevelSections().at(0).get();
        for (const auto& p : level->SavePoints) {
            if (p.Id == id) return p.Ref.get();
        }
        return nullptr;
    }
    // Puts the character into a save point's trigger and lets the physics see it.
    void Touch(int id) {
        // A failed ASSERT returns from this helper only, so the calling test goes on after it.
        LevelSavePoint* point = Point(id);
        ASSERT_NE(point, nullptr);
        PlayerController* character = players->Controller();
        ASSERT_NE(character, nullptr);
        character->Detach(false);  // unstuck, with a body of its own to move
        ASSERT_NE(character->Body(), nullptr);
        character->Body()->SetPosition(point->transform().position2D() + Vector2(0, 0.5f));
        // One frame of 0.1 s, which is also the most that the timer can gain during a touch.
        Frames(1, 0.1f);
    }
    // Expects the id as placed in the level, section then object, such as "41-5". The ids kept for
    // saving have the level's key in front: "1-41-5".
    bool Present(const std::string& id) const {
        return std::any_of(TouchIt::s_allObjects.begin(), TouchIt::s_allObjects.end(),
                           [&](const TouchIt* ti) { return ti->Id == id; });
    }
};

TEST_F(Checkpoints, ReachingASavePointBanksTheRunSoFar) {
    // Three launches by the character so far.
    SlingshotProjectile* slingshot = players->Slingshot();
    ASSERT_NE(slingshot, nullptr);
    slingshot->SetLaunchCount(3);
    flow->SetState(GameState::Playing);
    flow->StoredPlaytime = 5.0f;
    // The banked total becomes these 2 plus the 3 launches above, which is the 5 expected below.
    flow->StoredJumpCount = 2;
    Frames(124, 0.1f);
    const float before = flow->Playtime();
    ASSERT_NEAR(before, 12.4f, 0.01f);

    Touch(1);
    EXPECT_TRUE(Point(1)->Activated());
    EXPECT_EQ(levels->SpawnPointId(), 1);
    // About 5 + 12.4 = 17.4 s. The upper limit allows for the single 0.1 s frame that Touch runs.
    EXPECT_GE(flow->StoredPlaytime, 5.0f + before);
    EXPECT_LE(flow->StoredPlaytime, 5.0f + before + 0.1f);
    EXPECT_EQ(flow->StoredJumpCount, 5);
    EXPECT_EQ(slingshot->LaunchCount(), 0) << "banked launches are not counted twice";
    EXPECT_EQ(flow->JumpCount(), 5);
    EXPECT_LT(flow->Playtime(), 0.1f) << "the timer starts again";
    EXPECT_TRUE(Point(1)->Spinning());
    EXPECT_FLOAT_EQ(Point(1)->DotSprite()->color().a, 0.9f);
    Frames(5, 0.1f);
    EXPECT_NEAR(flow->Playtime(), 0.5f, 0.11f) << "and keeps running";
    // The spin lasts 3.5 scaled seconds (1.75 s at the game's double speed) and fades the pin out.
    Frames(10, 0.1f);
    // By now 1.5 s have passed since the touch, just short of the 1.75 s the spin lasts; the next
    // four frames bring it to 1.9 s, just past it.
    EXPECT_TRUE(Point(1)->Spinning());
    Frames(4, 0.1f);
    EXPECT_FALSE(Point(1)->Spinning());
    EXPECT_FLOAT_EQ(Point(1)->PinSprite()->color().a, 0.0f);

    const auto checkpoints = Events("checkpoint");
    ASSERT_EQ(checkpoints.size(), 1u);
    EXPECT_EQ(checkpoints[0]["id"], 1);
    EXPECT_EQ(checkpoints[0]["jumps"], 5);
}

TEST_F(Checkpoints, TheSpawnPointNeverMovesDownOutsideTheSandbox) {
    Touch(2);
    // Touching a lower save point after a higher one must leave the spawn point at 2.
    Touch(1);
    EXPECT_EQ(levels->SpawnPointId(), 2);
    EXPECT_FALSE(Point(1)->Activated()) << "a passed save point does nothing";
    Touch(3);
    EXPECT_EQ(levels->SpawnPointId(), 3);

    // A death reloads the level with the character at the current save point.
    levels->RetryLevel(false);
    ExpectStanding(-6, 30);
    Frames(1);
    EXPECT_TRUE(Point(2)->IsPassed());
    EXPECT_FALSE(Point(2)->PinSprite()->visible()) << "passed save points hide the pin";
    // A restart goes back to the bottom.
    levels->RetryLevel(true);
    // Passing true starts over from save point 0, while the call with false above kept the one
    // reached.
    EXPECT_EQ(levels->SpawnPointId(), 0);
    ExpectStanding(-6, 0);
}

TEST_F(Checkpoints, ADeathReloadsAtTheSavePointWithTheBankedCounts) {
    // The Retry state reaches the level manager through this connection, so a missing one is
    // reported here and not as a failed respawn further down.
    ASSERT_EQ(flow->Seams().Level, levels);
    ASSERT_NE(players->Slingshot(), nullptr);
    players->Slingshot()->SetLaunchCount(3);
    flow->SetState(GameState::Playing);
    Touch(2);
    ASSERT_EQ(flow->StoredJumpCount, 3);

    flow->SetState(GameState::Retry);
    ExpectStanding(-6, 20);
    EXPECT_EQ(flow->StoredJumpCount, 3) << "the jumps shown go on from the banked count";
    const auto loads = Events("load");
    // One load from SetUp and one from the retry: the state change must reload exactly once.
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(Checkpoints, AReloadDuringAFrameLeavesOneLevel) {
    // Counted before the reload, so that objects left behind from the old level, or registered
    // twice, would show as a difference.
    const size_t registered = TouchIt::s_allObjects.size();
    Touch(1);
    scene.CreateObject("Retry")->AddComponent<RetryOnce>();
    Frames(3);
    EXPECT_EQ(TouchIt::s_allObjects.size(), registered);
    EXPECT_EQ(Named("Section_41").size(), 1u) << "the old section went at the end of its frame";
    EXPECT_EQ(Named("Player").size(), 1u);
    EXPECT_EQ(levels->SpawnPointId(), 1);
    EXPECT_NEAR(players->Player()->transform().position2D().y, 11.0f, 0.6f);
}

TEST_F(Checkpoints, InTheSandboxAnyOtherSavePointActivates) {
    flow->Mode = GameMode::Sandbox;
    ASSERT_TRUE(levels->LoadDebugLevel(41, true));
    Frames(2);
    EXPECT_EQ(levels->GetCollectablesRemaining(), 2);
    // Going from 3 down to 1 is what the sandbox allows and a regular level refuses. The id is
    // kept in the data store, so it is still there when the level is loaded again.
    Touch(3);
    Touch(1);
    EXPECT_EQ(DataStore::Instance()->SandboxSpawnPointId, 1);
    // Reopening the sandbox starts at the save point reached last.
    ASSERT_TRUE(levels->LoadDebugLevel(41, true));
    ExpectStanding(-6, 10);
}

TEST_F(Checkpoints, SkippingMovesUpOneSavePointUntilTheLast) {
    // Floor heights after each skip, from save point 0. The last one repeats because skipping at
    // save point 3 stays there.
    const float floors[] = {10, 20, 30, 30};
    for (float y : floors) {
        levels->SkipLevelSection();
        ExpectStanding(-6, y);
    }
    EXPECT_EQ(levels->SpawnPointId(), 3);
}

TEST_F(Checkpoints, ThePinStandsOverTheSurfaceBelow) {
    LevelSavePoint* point = Point(1);
    ASSERT_NE(point, nullptr);
    // Ledge top at y 10 under the save point at (-6, 11).
    const Vector2 dot = point->DotObject()->transform().position2D();
    EXPECT_NEAR(dot.x, -6.0f, 1e-4f);
    // The dot is centred 0.08 below the ledge's top, not at the save point itself.
    EXPECT_NEAR(dot.y, 10.0f - 0.08f, 1e-3f);
    Frames(30);
    // The pin bobs, so this single sample is checked against its range, 1.5 to 2.5 above the
    // ledge, and not against one height.
    const float pinY = point->PinSprite()->transform().position2D().y;
    EXPECT_GE(pinY, 11.5f - 1e-3f) << "bobbing stays above its rest";
    EXPECT_LE(pinY, 12.5f + 1e-3f);
    EXPECT_FLOAT_EQ(point->DotSprite()->color().a, 0.5f);
    EXPECT_FLOAT_EQ(Point(0)->DotSprite()->color().a, 0.75f) << "the start point shows as passed";
}

TEST_F(Checkpoints, CollectedCollectablesAreNotPlacedAgain) {
    // Each id joins the level's key, the section and the object. Level 0 has key 1 in the
    // catalogue, hence "1-41-5".
    EXPECT_EQ(LevelManager::LoadedLevelStats.CollectableIds, (std::vector<std::string>{"1-41-5", "1-41-6"}));
    // One found for good, one banked at a checkpoint in this run.
    DataStore::Instance()->CollectablesFound.Add("1-41-5", true);
    players->AddCollectable("1-41-6");
    // Banks what has been picked up so far, so the order matters: 6 is added before and survives
    // the retry, 7 is added after and is lost. The level has no object 7; only its id is needed
    // here.
    players->StoreCollectables();
    players->AddCollectable("1-41-7");

    levels->RetryLevel(false);
    EXPECT_FALSE(Present("41-5"));
    EXPECT_FALSE(Present("41-6"));
    EXPECT_EQ(LevelManager::LoadedLevelStats.CollectableCount, 2) << "counted, found or not";
    EXPECT_TRUE(players->NewCollectables().empty()) << "picked up since the checkpoint: forgotten";

    levels->RetryLevel(true);
    // Object 5 was recorded in the data store as found for good, so even a full restart leaves it
    // out.
    EXPECT_FALSE(Present("41-5"));
    EXPECT_TRUE(Present("41-6")) << "a restart forgets what the run banked";
}

TEST_F(Checkpoints, EveryRespawnTakesTheActiveModifiers) {
    auto* mods = scene.CreateObject("Mods")->AddComponent<ModManager>();
    mods->Activate(ModType::SquarePlayer);
    flow->SetState(GameState::Retry);
    ASSERT_NE(players->Controller(), nullptr);
    // The controller is fetched again after the respawn. Its shape must come from the modifiers
    // active at that moment, so the second respawn, after the deactivation, has to give a circle
    // again.
    EXPECT_EQ(players->Controller()->Tuning().Shape, PlayerShape::Square);

    mods->Deactivate(ModType::SquarePlayer);
    Frames(2);
    flow->SetState(GameState::Retry);
    ASSERT_NE(players->Controller(), nullptr);
    EXPECT_EQ(players->Controller()->Tuning().Shape, PlayerShape::Circle);
}

}  // namespace
}  // namespace qw::test
