/*
 * Drives a player character with simulated touches and frames, and checks how a touch is read from
 * its length and movement: as a tap, a hold or an aim. The press, jump and shape tests set up a
 * small physics scene, act on the character, run frames where needed and then read its state and
 * powers. The last test sets the velocity directly and checks that a granted double jump takes
 * effect at the next physics step. Looped cases build a fresh scene each time, so one case's
 * launches or resizes do not count in the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "GroundedCharacter.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharacterPowerBlast.h"
#include "player/CharacterPowerFloat.h"
#include "player/ModManager.h"

namespace qw {
namespace {

using test::ControllerScene;

// The base sets up the grounded character first; only then is the flow put into
// WaitForPlayerStart, so that a test can see what moves it on to Playing.
struct Controller : test::GroundedCharacter {
    Controller() { flow->SetState(GameState::WaitForPlayerStart); }
    void Press(float seconds, Vector2 move = {}) {
        Down(kPress);
        Frames(1);
        // The move comes a frame after the touch goes down, so it reads as a drag from kPress and
        // not as a touch that began elsewhere. The release has to be at the moved point too, or it
        // would add a movement of its own.
        if (move != Vector2()) {
            Move(kPress + move);
            Frames(1);
        }
        Wait(seconds);
        Up(kPress + move);
        Frames(1);
    }
    static constexpr Vector2 kPress{-10, 6};
};

TEST(ControllerPress, StillPressesTapOrHoldMovedOnesDoNeither) {
    struct Case {
        const char* name;
        float seconds;
        Vector2 move;
        bool resized;
        bool stillSticky;
    } const cases[] = {
        {"a short still press is a tap", 0.1f, {}, false, false},
        {"held still past 0.3 s grows", 0.31f, {}, true, true},
        {"held within the 2-unit tolerance grows", 0.4f, {1.5f, 0}, true, true},
        {"a 2.5-unit drag is neither", 0.5f, {2.5f, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller s;
        s.Press(c.seconds, c.move);
        EXPECT_EQ(s.character->Resize()->ActivatedCount() > 0, c.resized);
        EXPECT_EQ(s.character->IsSticky(), c.stillSticky);
        if (!c.stillSticky) {
            EXPECT_FALSE(s.character->IsAttached()) << "a tap unsticks";
            EXPECT_NE(s.character->Body(), nullptr);
        }
    }
}

TEST(ControllerPress, TheFirstAimTapOrHoldStartsThePlay) {
    struct Case {
        const char* name;
        bool aim;
        float seconds;
    } const cases[] = {{"aim", true, 0.0f}, {"tap", false, 0.05f}, {"hold", false, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller s;
        s.Frames(2);
        ASSERT_EQ(s.flow->State(), GameState::WaitForPlayerStart) << "the spawn's own stick does not count";
        if (c.aim) {
            // The touch is left down here, so the aim alone has to start the play, without a
            // release.
            s.Drag(Controller::kPress, Controller::kPress + Vector2(5, -5));
        } else {
            s.Press(c.seconds);
        }
        s.Frames(2);
        EXPECT_EQ(s.flow->State(), GameState::Playing);
    }
}

TEST(ControllerJumps, SingleDoubleAndTheDoubleJumpModifier) {
    struct Case {
        const char* name;
        bool modifier;
        bool doubleFirst;
        int launches;  // of three releases: from the ground, then twice in the air
    } const cases[] = {
        {"single: nothing in the air", false, false, 1},
        {"double: one air launch", false, true, 2},
        {"modifier: double from the start", true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerScene s;
        s.Block("Ground", {0, -1}, {60, 2});
        ModManager* mods = s.scene.CreateObject("Mods")->AddComponent<ModManager>();
        if (c.modifier) {
            mods->Activate(ModType::DoubleJump);
        }
        // The mods are applied before the character spawns. The modifier case does not call
        // SetJumpType, so its second launch has to come from the mod.
        mods->ApplyMods();
        PlayerController& character = s.Spawn({0, 1});
        if (c.doubleFirst) {
            character.SetJumpType(PlayerJumpType::Double);
        }
        const Vector2 press(-10, 6);
        // With a double jump, the first release launches from the ground, the second uses up the
        // air launch and the third does nothing, which gives 2. With a single jump the second and
        // third both do nothing, which gives 1.
        for (int i = 0; i < 3; ++i) {
            s.Drag(press, press + Vector2(0, -8));
            s.Up(press + Vector2(0, -8));
            s.Frames(8);
        }
        EXPECT_EQ(character.Slingshot()->LaunchCount(), c.launches);
        EXPECT_EQ(character.JumpType(), PlayerJumpType::Single) << "back to single after the air launch";
    }
}

TEST(ControllerShape, ShapesSpikesAndRadius) {
    Controller s;
    PlayerController& c = *s.character;
    EXPECT_FLOAT_EQ(s.character->Radius(), 1.1f) << "sticky at the spawn";
    c.SetSquare();
    EXPECT_FLOAT_EQ(s.character->Radius(), 1.1f) << "only circle and spikes set the radius";
    EXPECT_FLOAT_EQ(c.Size(), 2.0f);
    c.SetCircle();
    EXPECT_FLOAT_EQ(s.character->Radius(), 1.0f);
    c.SetSpikey(false);
    EXPECT_NEAR(c.Size(), 2.2f, 1e-3f) << "the collider is the 1.1 circle";
    // Comparing whole vectors checks the order of the powers as well as their presence.
    EXPECT_EQ(c.Powers(), (std::vector<CharacterPower*>{c.Resize(), c.Blast(), c.Sticky(), c.Float()}));
    EXPECT_FALSE(c.Blast()->enabled());
    EXPECT_FALSE(c.Float()->enabled());
    EXPECT_TRUE(c.Sticky()->enabled());
}

TEST(ControllerShape, HasActivatedResizeNeedsTwoResizes) {
    Controller s;
    // A press of 0.4 s is past the 0.3 s hold limit, so each of the two presses resizes; the first
    // alone must not set the flag.
    s.Press(0.4f);
    EXPECT_FALSE(s.character->HasActivatedResize());
    s.Press(0.4f);
    EXPECT_TRUE(s.character->HasActivatedResize());
}

TEST(ControllerStep, TheGrantedDoubleJumpUndoesTheLastStep) {
    Controller s;
    s.character->Detach(false);
    s.Frames(3);
    Rigidbody* body = s.character->Body();
    body->SetVelocity({8, 12});
    s.Frames(2);
    // Both values are read before the grant, because they are the state that the undo has to bring
    // back.
    const Vector2 position = s.character->PreviousPosition();
    const Vector2 velocity = s.character->PreviousVelocity();
    s.character->GrantDoubleJump();
    s.scene.Frame(0.0f);  // no physics step: the undo waits for one
    // The zero-length frame was run on the scene directly, so the input is moved on to its next
    // frame by hand.
    Input::BeginFrame();
    s.Frames(1);
    EXPECT_EQ(s.character->JumpType(), PlayerJumpType::Double);
    // One step after the undo: the character is one step on from where it was.
    EXPECT_NEAR(Vector2::Distance(s.character->transform().position2D(), position), (velocity * 0.04f).Magnitude(), 0.1f);
}

}  // namespace
}  // namespace qw
