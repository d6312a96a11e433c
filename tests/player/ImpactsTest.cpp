/*
 * Feeds a character hand-made contacts and checks what follows: breaking, cracking, pickups,
 * buttons, the goal, and death with what it leaves behind. The contact tests call the impact
 * handler directly, while the pickup tests lay a trigger over the character and let the scene's
 * own frames find it. Results come from trace events, from the flow, player and effects objects,
 * and from Ref handles that turn false once their object is destroyed. Table rows each build a new
 * scene, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GroundedCharacter.h"
#include "SavedRecord.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "flow/PhysicsTime.h"
#include "fx/EffectsManager.h"
#include "level/LevelManager.h"
#include "objects/FloatForce.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItMaterial.h"
#include "player/PlayerDeath.h"
#include "player/PlayerFace.h"
#include "player/PlayerImpacts.h"

namespace qw {
namespace {

// A grounded character, its face shown, with the effects manager; level
// objects are touched through contacts handed straight to the character.
struct Impacts : test::GroundedCharacter {
    // The effects manager joins the scene's existing Managers object, and tests reach it later
    // through its Instance. The flow then goes through the waiting state to Playing, which is
    // where each test body starts.
    Impacts() {
        scene.Find("Managers")->AddComponent<EffectsManager>();
        flow->SetState(GameState::WaitForPlayerStart);
        flow->SetState(GameState::Playing);
        // Toggles ignore touches in their first second.
        Wait(1.1f);
    }

    // A touch of `ti` at `speed`, the relative velocity `angle` degrees off
    // the contact normal (0: straight into the surface).
    void Touch(TouchIt& ti, float speed, float angle = 0.0f) {
        // The normal is straight up wherever the target stands, so only `angle` decides how
        // glancing the blow is. At speed 8, angle 0 gives a relative velocity of (0, 8), and 90
        // gives one of the same length lying wholly along the surface.
        const Vector2 normal(0.0f, 1.0f);
        const Vector2 rel = normal.Rotated(angle) * speed;
        Collision c;
        // Seen from the character: the plain fields name the object touched, the "other" fields
        // the character itself.
        c.collider = ti.Collider.get();
        c.otherCollider = character->Collider();
        c.rigidbody = ti.Body.get();
        c.otherRigidbody = character->Body();
        c.gameObject = &ti.gameObject();
        // The contact lies one unit above the target's position, which is the middle of the top
        // face for the 2x2 Target block.
        c.contacts.push_back({ti.transform().position2D() + Vector2(0.0f, 1.0f), normal, rel, 0.0f});
        c.relativeVelocity = rel;
        // The handler runs to its end before Touch returns and no physics step comes between, so
        // velocity, face and flow state can be checked at once. The destruction of an object is
        // checked only after a frame.
        character->Impacts()->OnCollisionEnter(c);
    }

    // A 2x2 block of `material` to the right of the character.
    TouchIt& Target(std::shared_ptr<const TouchItMaterial> material, bool withBody = false) {
        // At (6, 1) the block rests on the ground's top at y 0 and its near side is at x 5, away
        // from the character at x 0. The contact from Touch is therefore the one under test, not a
        // real one from the physics.
        return Make("Target", Box(2, 2), {6, 1}, std::move(material), withBody);
    }

    // What the last contact did, as the trace reports it.
    std::string LastImpact() const {
        // With no impact traced this gives "none", so a comparison fails with a readable text
        // instead of reading the back of an empty list.
        const auto impacts = Events("impact");
        return impacts.empty() ? std::string("none") : impacts.back()["result"].get<std::string>();
    }
};

// Glass whose pieces count as found: picked up by any touch.
std::shared_ptr<const TouchItMaterial> CollectableGlass(const Impacts& s) {
    // Works on a copy, so the flag does not reach the Glass material that the scene hands out.
    auto m = std::make_shared<TouchItMaterial>(*s.Material("Glass"));
    m->IsCollectable = true;
    return m;
}

// Rows sit on both sides of each threshold. Glass breaks on reaching 6, the explosive only on
// passing 8. At 90 degrees and beyond a fifth of the speed counts: 30.5 gives 6.1 and shatters,
// 29.5 gives 5.9 and cracks. A sticky character needs half, so 3.0 shatters glass and 2.9 cracks
// it.
TEST(CharacterImpact, BreaksOrCracksByMaterialSpeedAngleAndStickiness) {
    struct Case {
        const char* name;
        const char* material;
        float speed;
        float angle;
        bool sticky;
        const char* result;
        // Goes with "shatter" and "explode"; the other results leave the object standing.
        bool destroyed;
    } const cases[] = {
        {"explosive at exactly its force holds", "ExplosiveCrate", 8.0f, 0.0f, false, "touch", false},
        {"explosive above its force explodes", "ExplosiveCrate", 8.05f, 0.0f, false, "explode", true},
        {"explosive too soft is still stuck to", "ExplosiveCrate", 8.0f, 0.0f, true, "stick", false},
        {"glass head-on at its force shatters", "Glass", 6.0f, 0.0f, false, "shatter", true},
        {"glass just under its force cracks", "Glass", 5.9f, 0.0f, false, "crack", false},
        {"glass at 90 degrees counts a fifth", "Glass", 30.5f, 90.0f, false, "shatter", true},
        {"a fifth of a glancing blow under the force cracks", "Glass", 29.5f, 90.0f, false, "crack", false},
        {"beyond 90 degrees still a fifth", "Glass", 30.5f, 135.0f, false, "shatter", true},
        {"sticky halves the threshold", "Glass", 3.0f, 0.0f, true, "shatter", true},
        {"under half the threshold a sticky one cracks", "Glass", 2.9f, 0.0f, true, "crack", false},
        {"chippable at chip speed is chipped", "ChippableRock", 10.0f, 0.0f, false, "chip", false},
        {"chippable below chip speed is stuck to", "ChippableRock", 9.9f, 0.0f, true, "stick", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so a crack or chip from one row cannot weaken the target of
        // the next.
        Impacts s;
        // Off the ground: still sticky, or not sticky at all.
        s.character->Detach(c.sticky);
        // Stickiness changes both the threshold and the result, so a row run in the wrong state
        // would prove nothing.
        ASSERT_EQ(s.character->IsSticky(), c.sticky);
        TouchIt& target = s.Target(s.Material(c.material));
        // Taken before the touch, because `target` may no longer refer to a living object
        // afterwards. The handle can still be asked.
        const Ref<GameObject> object = target.gameObject().ref();
        s.Touch(target, c.speed, c.angle);
        s.Frames(1);
        EXPECT_EQ(!object, c.destroyed);
        EXPECT_EQ(s.LastImpact(), c.result);
    }
}

// The contact finds the body slowed to 1, and the handler has to give back the velocity the
// character had recorded before it.
TEST(CharacterImpact, ShatteringKeepsTheCharactersSpeed) {
    Impacts s;
    s.character->Detach(false);
    s.Frames(1);
    Rigidbody* body = s.character->Body();
    body->SetVelocity({0.0f, 30.0f});
    s.Frames(1);
    // Read from the character instead of assumed to be (0, 30), since a frame has run since that
    // velocity was set.
    const Vector2 before = s.character->PreviousVelocity();
    body->SetVelocity({0.0f, 1.0f});  // as if the pane had stopped it
    // No frame runs between the touch and the check, so gravity has no time to change the restored
    // velocity.
    s.Touch(s.Target(s.Material("Glass")), 30.0f);
    EXPECT_NEAR((body->velocity() - before).Magnitude(), 0.0f, 1e-4f);
}

// The limit is inclusive: 20 shows the hit face and 19.99 leaves the normal one.
TEST(CharacterImpact, HitFaceFromTwentyUnitsASecond) {
    struct Case {
        float speed;
        PlayerFaceExpression face;
    } const cases[] = {{20.0f, PlayerFaceExpression::Hit}, {19.99f, PlayerFaceExpression::Normal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Impacts s;
        ASSERT_NE(s.character->Face()->renderer(), nullptr);
        s.Touch(s.Target(s.Material("Rock")), c.speed);
        EXPECT_EQ(s.character->Face()->expression(), c.face);
    }
}

// At 0.5 plain glass would only crack, as even a sticky character needs 3. Being collectable as
// well makes it shatter, and it still counts as one pickup.
TEST(CharacterImpact, ShatterableCollectableAlwaysShattersAndIsPickedUp) {
    Impacts s;
    TouchIt& target = s.Target(CollectableGlass(s));
    const Ref<GameObject> object = target.gameObject().ref();
    s.Touch(target, 0.5f);
    s.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(s.players->GetUnsavedCollectableCount(), 1);
    EXPECT_EQ(s.LastImpact(), "shatter");
}

// Collectables are picked up on entering their trigger area; a breakable
// one shatters there too, into floating pieces, however softly it is met.
TEST(CharacterPickup, EnteringAShatterableCollectableShattersIt) {
    // No Touch is used here. The gem sits on the character's own spawn point, so the two overlap
    // as soon as frames run.
    Impacts s;
    s.character->Detach(true);
    auto material = std::make_shared<TouchItMaterial>(*s.Material("Collectable"));
    // The flag goes on a copy of Collectable, the reverse of CollectableGlass, which makes a
    // breakable material collectable.
    material->IsShatterable = true;
    TouchIt& gem = s.Make("Gem", test::ShatterScene::Box(1, 1), {0, 1}, material, false);
    gem.Collider->SetIsTrigger(true);
    gem.gameObject().SetLayer(PhysicsLayers::NameToLayer("Trigger"));
    const Ref<GameObject> object = gem.gameObject().ref();
    s.Frames(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(s.players->GetUnsavedCollectableCount(), 1);
    // Counts only the chips that carry a FloatForce. More than one must have it, so a single
    // floating piece is not enough.
    int floating = 0;
    for (const TouchItChip* chip : s.fragments->GetComponentsInChildren<TouchItChip>()) {
        floating += chip->gameObject().GetComponent<FloatForce>() != nullptr ? 1 : 0;
    }
    EXPECT_GT(floating, 1) << "its pieces float";
}

// The extra jump and the slow time come together: both at speed 10, where the glass shatters, and
// neither at speed 1, where it only cracks.
TEST(CharacterImpact, DoubleJumpOnlyForAShatteredObject) {
    struct Case {
        const char* name;
        float speed;
        PlayerJumpType jump;
    } const cases[] = {
        {"shattered grants it", 10.0f, PlayerJumpType::Double},
        {"cracked grants nothing", 1.0f, PlayerJumpType::Single},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Impacts s;
        s.character->Detach(false);
        s.Touch(s.Target(s.Material("DoubleJumpGlass")), c.speed);
        EXPECT_EQ(s.character->JumpType(), c.jump);
        EXPECT_EQ(EffectsManager::Instance()->IsSlowTime(), c.jump == PlayerJumpType::Double);
    }
}

TEST(CharacterImpact, ToggleSwitchesUnlessJustLaunched) {
    for (const bool launching : {false, true}) {
        SCOPED_TRACE(launching ? "launching" : "resting");
        Impacts s;
        TouchIt& toggle = s.Target(s.Material("ToggleButton"), true);
        // The test adds the joint itself and has to store the reference too, so that the toggle
        // knows its slider.
        toggle.Slider = RefTo(toggle.gameObject().AddComponent<SliderJoint>());
        if (launching) {
            // PreLaunch puts the character into the launching state, in which a touch must leave
            // the button up. The assertion below confirms the state before the touch.
            ASSERT_NE(s.character->PreLaunch(), nullptr);
        }
        ASSERT_EQ(s.character->IsLaunching(), launching);
        s.Touch(toggle, 1.0f);
        EXPECT_EQ(toggle.buttonDown(), !launching);
    }
}

TEST(CharacterImpact, GoalSolvesOnlyWhilePlaying) {
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "before the first launch");
        Impacts s;
        if (!playing) {
            // The fixture has already reached Playing, so the flow goes back through Setup, with a
            // frame to act on it, before it waits for the first launch again.
            s.flow->SetState(GameState::Setup);
            s.Frames(1);
            s.flow->SetState(GameState::WaitForPlayerStart);
        }
        s.Touch(s.Target(s.Material("Goal")), 1.0f);
        EXPECT_EQ(s.flow->State(), playing ? GameState::CapturePlaytime : GameState::WaitForPlayerStart);
        // Solved follows the slow motion (0.5 s, then 1.25 s).
        s.Wait(2.0f);
        EXPECT_EQ(s.Events("goal").size(), playing ? 1u : 0u);
        // Searches every state the flow has traced, not just the present one, so a later change of
        // state would not hide the solve.
        bool solved = false;
        for (const auto& e : s.Events("state")) {
            solved = solved || e["state"] == "Solved";
        }
        EXPECT_EQ(solved, playing);
    }
}

// Goal and hazard are met in that order with no frame between them. The first touch already takes
// the flow out of Playing, and the second must neither kill the character nor stop the solve.
TEST(CharacterImpact, AHazardTouchedWithTheGoalDoesNotUndoTheSolve) {
    Impacts s;
    s.Touch(s.Target(s.Material("Goal")), 1.0f);
    s.Touch(s.Make("Spikes", test::ShatterScene::Box(1, 1), {-6, 1}, s.Material("Hazard"), false), 1.0f);
    // Longer than the 0.5 s and 1.25 s of slow motion together, 1.75 s, after which Solved is due.
    s.Wait(2.0f);
    EXPECT_TRUE(s.Events("death").empty());
    bool solved = false;
    for (const auto& e : s.Events("state")) {
        solved = solved || e["state"] == "Solved";
    }
    EXPECT_TRUE(solved);
}

// A speed of 0.01 shows that no force threshold applies to hazards.
TEST(CharacterDeath, HazardKillsAtAnySpeedAndLeavesTheTrailBehind) {
    Impacts s;
    const Ref<GameObject> player = s.character->gameObject().ref();
    s.Touch(s.Target(s.Material("Hazard")), 0.01f);
    s.Frames(1);
    EXPECT_FALSE(player);
    EXPECT_EQ(s.players->Player(), nullptr);
    // The marker stands where the character died, here still near its spawn point (0, 1), and
    // holds the trail, so the trail outlives the destroyed character.
    GameObject* marker = PlayerDeath::s_deathPositionObject.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(Vector2::Distance(marker->transform().position2D(), {0.0f, 1.0f}), 0.0f, 0.1f);
    EXPECT_FALSE(marker->GetComponentsInChildren<TrailRenderer>().empty());
    EXPECT_FALSE(s.fragments->transform().children().empty()) << "the character's pieces";
    // After the slow motion the flow retries and the marker goes.
    s.Wait(1.5f);
    EXPECT_FALSE(PlayerDeath::s_deathPositionObject);
    const auto deaths = s.Events("death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["cause"], "hazard");
}

TEST(CharacterDeath, RetriesUnlessTheGameHasFailed) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "playing");
        Impacts s;
        s.players->KillPlayer();
        // The failure comes after the kill but before the retry is due, so the retry has to depend
        // on the state at that later moment.
        if (failed) {
            s.flow->SetState(GameState::Failed);
        }
        s.Wait(1.5f);
        bool retried = false;
        for (const auto& e : s.Events("state")) {
            retried = retried || e["state"] == "Retry";
        }
        EXPECT_EQ(retried, !failed);
    }
}

// Five are picked up and three of them stored, so the death takes the score from 5 to 3. The
// single score event comes from the kill, as AddCollectable traces none itself.
TEST(CharacterDeath, LosesOnlyTheCollectablesSinceTheCheckpoint) {
    Impacts s;
    for (const char* id : {"a", "b", "c"}) {
        s.players->AddCollectable(id);
    }
    s.players->StoreCollectables();
    s.players->AddCollectable("d");
    s.players->AddCollectable("e");
    s.players->KillPlayer();
    s.players->KillPlayer();  // a second kill of the same character changes nothing
    const auto scores = s.Events("score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["from"], 5);
    EXPECT_EQ(scores[0]["to"], 3);
    EXPECT_EQ(s.Events("death").size(), 1u);
}

TEST(CharacterPickup, EnteringACollectableKeepsItForTheRunOrForGoodInTheSandbox) {
    for (const GameMode mode : {GameMode::Normal, GameMode::Sandbox}) {
        const bool sandbox = mode == GameMode::Sandbox;
        SCOPED_TRACE(sandbox ? "sandbox" : "normal");
        // Declared before the scene, so the record is in place when the scene is built and is
        // destroyed after it.
        test::SavedRecord record;
        Impacts s;
        s.flow->Mode = mode;
        // A level with no collectables left, as after the sandbox's last one.
        s.scene.Find("Managers")->AddComponent<LevelManager>();
        s.character->Detach(true);
        TouchIt& collectable = s.Make("Gem", test::ShatterScene::Box(1, 1), {0, 1}, s.Material("Collectable"), false);
        collectable.Collider->SetIsTrigger(true);
        collectable.gameObject().SetLayer(PhysicsLayers::NameToLayer("Trigger"));
        const Ref<GameObject> object = collectable.gameObject().ref();
        s.Frames(2);
        EXPECT_FALSE(object);
        // Normal mode holds the pickup as unsaved and leaves the record empty; the sandbox writes
        // it to the record at once. The total is 1 either way, since it covers both.
        EXPECT_EQ(s.players->GetUnsavedCollectableCount(), sandbox ? 0 : 1);
        EXPECT_EQ(record.store().CollectablesFound.Count(), sandbox ? 1u : 0u);
        EXPECT_EQ(s.players->GetTotalCollectableCount(), 1);
        EXPECT_EQ(s.character->Face()->expression(), PlayerFaceExpression::Smile);
        const auto scores = s.Events("score");
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0]["from"], 0);
        EXPECT_EQ(scores[0]["to"], 1);
        // Only the sandbox celebrates its last one, and the slow beat ends.
        s.Frames(2);
        EXPECT_EQ(EffectsManager::Instance()->IsSlowTime(), sandbox);
        s.Wait(3.0f);
        EXPECT_FLOAT_EQ(PhysicsTime::TimeScale(), PhysicsTime::NormalTimeScale());
    }
}

TEST(CharacterDeath, HatAndGlassesFallOffAsLooseBodies) {
    test::SavedRecord record;
    Impacts s;
    // The fixture's character already exists by now, so the look is set first and a second
    // character is spawned to wear it.
    PlayerAppearance& look = record.store().PlayerAppearance;
    look.HasHat = true;
    look.HatSpriteName = "cap";
    look.HasDecoration = true;
    look.DecorationSpriteName = "glasses";
    s.character = &s.Spawn({0, 1});
    s.Frames(1);
    s.character->Detach(true);
    s.character->Body()->SetVelocity({3.0f, 4.0f});
    s.Frames(1);
    // Read after the frame, because the body may no longer move at exactly (3, 4).
    const Vector2 velocity = s.character->Body()->velocity();
    s.players->KillPlayer();
    for (const char* name : {"Hat", "Glasses"}) {
        SCOPED_TRACE(name);
        GameObject* dropped = nullptr;
        // The dropped pieces are looked for directly under the level, not among the fragments
        // where the character's other pieces go.
        for (GameObject* child : s.level->transform().children()) {
            dropped = child->name() == name ? child : dropped;
        }
        ASSERT_NE(dropped, nullptr);
        ASSERT_NE(dropped->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_NE(dropped->GetComponent<SpriteRenderer>()->texture(), nullptr);
        ASSERT_NE(dropped->GetComponent<PolygonCollider>(), nullptr);
        const Rigidbody* body = dropped->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // No frame has run since the kill, so each piece must still have the velocity the
        // character died with.
        EXPECT_NEAR((body->velocity() - velocity).Magnitude(), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(dropped->transform().position().z, PlayerDeath::s_droppedDecorationDepth);
    }
}

}  // namespace
}  // namespace qw
