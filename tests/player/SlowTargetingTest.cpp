#include <gtest/gtest.h>

#include "GroundedCharacter.h"
#include "engine/DataReader.h"
#include "flow/DataManager.h"
#include "fx/EffectsManager.h"
#include "player/ModManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerController.h"
#include "player/SlingshotProjectile.h"

namespace qw {
namespace {

// A character made with the slow targeting modifier on, or without it.
struct Aiming : test::GroundedCharacter {
    explicit Aiming(PlayerTargettingSpeed speed) {
        GameObject* managers = scene.Find("Managers");
        effects = managers->AddComponent<EffectsManager>();
        auto* mods = managers->AddComponent<ModManager>();
        if (speed == PlayerTargettingSpeed::Slow) {
            mods->Activate(ModType::SlowTargetting);
        }
        mods->ApplyMods();
        character = &Spawn({0, 1});
        flow->SetState(GameState::WaitForPlayerStart);
    }
    EffectsManager* effects = nullptr;
};

// With the slow targeting modifier time slows while the preview shows, once
// per aim, and is normal again when the shot is released; without it, aiming
// leaves time alone.
TEST(SlowTargeting, TimeSlowsWhileThePreviewShows) {
    for (const PlayerTargettingSpeed speed : {PlayerTargettingSpeed::Normal, PlayerTargettingSpeed::Slow}) {
        const bool slow = speed == PlayerTargettingSpeed::Slow;
        SCOPED_TRACE(slow ? "slow" : "normal");
        Aiming s(speed);
        const Vector2 from(6, 6);
        for (int aim = 0; aim < 2; ++aim) {
            s.Drag(from, from + Vector2(0, -8));
            ASSERT_TRUE(s.character->Slingshot()->TrajectoryVisible());
            EXPECT_EQ(s.effects->IsSlowTime(), slow) << "aim " << aim + 1;
            s.Up(from + Vector2(0, -8));
            s.Frames(2);
            EXPECT_FALSE(s.effects->IsSlowTime()) << "released";
            s.Wait(1.5f);
        }
    }
}

// The character wears the material the gameplay data names; a name the table
// does not have is refused with the field it came from.
TEST(PlayerMaterial, ComesFromTheGameplayData) {
    Aiming s(PlayerTargettingSpeed::Normal);
    const TouchItMaterialList& table = s.materials;
    EXPECT_EQ(PlayerManager::MaterialFor(DataManager::Instance()->GameplayData(), table), table.NormalMaterial);
    GameplayData data;
    data.PlayerMaterial = "CharacterSticky";
    EXPECT_EQ(PlayerManager::MaterialFor(data, table), table.StickyMaterial);
    data.PlayerMaterial = "Nothing";
    try {
        PlayerManager::MaterialFor(data, table);
        ADD_FAILURE() << "an unknown material was taken";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("PlayerMaterial"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qw
