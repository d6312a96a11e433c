/*
 * Checks the blast and float powers by switching them on in small physics scenes and reading the
 * outcome back from the character, the blocks around it and the renderers. The blast tests first
 * pin the factor between body size and blast size, then use that same factor to predict how far
 * the drawn ring spreads. The float test uses a fixture that leaves a detached character in the
 * air and goes through activation, a second of drift, deactivation and renewed falling, in that
 * order, because the later checks start from the state the earlier steps leave.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControllerScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "level/LevelManager.h"
#include "fx/ExplosionEffect.h"
#include "objects/TouchItLookTextures.h"
#include "fx/EffectsManager.h"
#include "player/CharacterPowerBlast.h"
#include "player/CharacterPowerFloat.h"

namespace qw {
namespace {

using test::ControllerScene;

// The factor follows the place of the size within its range, not the size alone: 4 at the minimum,
// 3 at the maximum. Size 2 in 1 to 3 is halfway, hence 3.5; size 1 gives 4 in that range but 3 in
// 0.5 to 1, where it is the maximum.
TEST(BlastPower, SmallerCharactersBlastFartherForTheirSize) {
    struct Case {
        float scale;
        float min;
        float max;
        float blast;
    } const cases[] = {
        {1.0f, 1.0f, 3.0f, 4.0f}, {3.0f, 1.0f, 3.0f, 3.0f}, {2.0f, 1.0f, 3.0f, 3.5f},
        // The size range of the tiny modifier.
        {0.5f, 0.5f, 1.0f, 4.0f}, {1.0f, 0.5f, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CharacterTuning tuning = CharacterTuning::Game();
        tuning.ScaleMin = c.min;
        tuning.ScaleMax = c.max;
        EXPECT_FLOAT_EQ(CharacterPowerBlast::BlastScale(c.scale, tuning), c.blast);
    }
}

// Glass 7 units beside the character: out of reach of the small character's
// blast (1.1 x 4 = 4.4), within that of the grown one (3.3 x 3 = 9.9).
TEST(BlastPower, BreaksWhatIsWithinReachAndRingsTheOutlineOutwards) {
    struct Case {
        float scale;
        bool farBreaks;
    } const cases[] = {{1.0f, false}, {3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ControllerScene s;
        EffectsManager* fx = s.scene.Find("Managers")->AddComponent<EffectsManager>();
        s.Frames(1);
        const Ref<GameObject> ground = s.Block("Ground", {0, -1}, {60, 2}).gameObject().ref();
        PlayerController& character = s.Spawn({0, 1});
        character.Resize()->SetScale(c.scale);
        // Read after the resize and with no frame run before the blast, so the glass offsets and
        // the exact comparison with the ring's position share one centre.
        const Vector2 at = character.transform().position2D();
        const Ref<GameObject> nearGlass = s.Block("Glass", at + Vector2(-3.5f, 0), {1, 1}).gameObject().ref();
        const Ref<GameObject> farGlass = s.Block("Glass", at + Vector2(7, 0), {1, 1}).gameObject().ref();

        character.Blast()->Activate();
        s.Frames(1);
        EXPECT_FALSE(nearGlass) << "shattered";
        EXPECT_EQ(static_cast<bool>(farGlass), !c.farBreaks);
        EXPECT_TRUE(ground) << "ground does not break";
        EXPECT_FALSE(character.Blast()->IsActivated());
        EXPECT_EQ(character.Blast()->ActivatedCount(), 0) << "a blast is not counted";

        // The effects' polygon explosion rings the outline outwards and the camera shakes.
        EXPECT_TRUE(fx->IsShaking());
        GameObject* ring = nullptr;
        // Entries can be empty or idle, so only an active one counts as the ring.
        for (const Ref<GameObject>& r : fx->PolyExplosions()) {
            if (r && r->activeSelf()) ring = r.get();
        }
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->transform().position2D(), at);
        const LineRenderer* outline = ring->GetComponentsInChildren<LineRenderer>().front();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->points().size(), character.ShapePoints().size());
        s.Wait(0.3f);  // past the whole scaled duration, not yet the unscaled one
        // Size 1 ends at 1 x 4 = 4 and size 3 at 3 x 3 = 9: the grown character's ring is wider
        // although its factor is smaller.
        EXPECT_NEAR(ring->transform().localScale().x,
                    c.scale * CharacterPowerBlast::BlastScale(c.scale, character.Tuning()), 0.05f);
        s.Wait(0.5f);
        EXPECT_FALSE(ring->activeSelf()) << "back in the pool once the animation ends";
    }
}

// A free, non-sticky character high above the ground.
struct Floating : ControllerScene {
    Floating() {
        levels = scene.CreateObject("Levels")->AddComponent<LevelManager>();
        levels->MaterialList = materials;
        Block("Ground", {0, -1}, {60, 2});
        character = &Spawn({0, 20});
        character->Detach(false);
        Frames(1);
    }
    // The tests compare shared pointers, so this relies on the lookup returning the same texture
    // object for the same material.
    std::shared_ptr<Texture> LookOf(const std::shared_ptr<const TouchItMaterial>& material) const {
        return TouchItLookTextures::Get(*material->Material);
    }
    LevelManager* levels = nullptr;
    PlayerController* character = nullptr;
};

TEST(FloatPower, TheCharacterStopsFallingInTheStickyLookUntilItIsSwitchedOff) {
    Floating s;
    Rigidbody* body = s.character->Body();
    ASSERT_NE(body, nullptr);
    // The sideways speed tells cancelled gravity from a frozen body: after one second at 2 units
    // per second it must be past x = 1 while its height is unchanged.
    body->SetVelocity({2, 0});
    s.character->Float()->Activate();
    EXPECT_TRUE(s.character->Float()->IsActivated());
    EXPECT_EQ(s.character->Float()->ActivatedCount(), 1);
    const MeshRenderer* renderer = s.character->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->texture(), s.LookOf(s.materials.StickyMaterial));

    const float y = s.character->transform().position2D().y;
    s.Wait(1.0f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f) << "gravity is cancelled";
    EXPECT_NEAR(s.character->transform().position2D().y, y, 1e-3f);
    EXPECT_GT(s.character->transform().position2D().x, 1.0f) << "it drifts on sideways";

    bool completed = false;
    // No frame runs before the flag is checked, so the callback has to be called before Deactivate
    // returns.
    s.character->Float()->Deactivate([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.character->Float()->IsActivated());
    EXPECT_EQ(renderer->texture(), s.LookOf(s.materials.NormalMaterial));
    s.Wait(0.5f);
    EXPECT_LT(body->velocity().y, -1.0f) << "falls again";
}

}  // namespace
}  // namespace qw
