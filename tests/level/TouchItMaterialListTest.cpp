/*
 * Tests the material table that the game loads and the loader behind it. The first two tests call
 * Load() and look through the real entries: one checks that the kinds of material listed there are
 * present, the other how IndexOf finds an entry or a look. The third feeds broken JSON text to
 * FromJson and compares the error messages. The last takes flash colours from DataManager and from
 * the collectable entries and checks their brightness.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/DataReader.h"
#include "engine/Scene.h"
#include "flow/DataManager.h"
#include "objects/TouchItMaterialList.h"

namespace qw {
namespace {

TEST(TouchItMaterialList, GameTableCoversTheClimbingKinds) {
    const TouchItMaterialList list = TouchItMaterialList::Load();
    // One entry must meet the whole condition, so flags joined in a lambda have to sit on the same
    // material, while separate expectations may be met by different ones. An empty table gives
    // false.
    const auto has = [&](const std::function<bool(const TouchItMaterial&)>& kind) {
        for (const auto& m : list.Materials) {
            if (kind(*m)) return true;
        }
        return false;
    };
    EXPECT_TRUE(has([](auto& m) { return !m.IsMovable && m.IsStickable && !m.IsTrigger; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsMovable && m.Density > 2; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsShatterable && !m.EnableDoubleJump; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsShatterable && m.EnableDoubleJump; }));
    EXPECT_TRUE(has([](auto& m) { return m.PhysicsMaterial && m.PhysicsMaterial->Friction < 0.1f; }));
    EXPECT_TRUE(has([](auto& m) { return m.PhysicsMaterial && m.PhysicsMaterial->Bounciness > 0.5f; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsDontTouchIt; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsGoal; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsCollectable; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsTrigger && m.GravityScale == 0; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsTrigger && m.GravityScale > 0 && m.GravityScale < 1; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsTrigger && m.TriggerVelocity.SqrMagnitude() > 0; }));
    // The no-draw area is marked so a player sees where strokes are refused.
    EXPECT_TRUE(has([](auto& m) { return m.IsNoDraw && m.Material; }));
    for (GadgetType type : {GadgetType::Magnet, GadgetType::Magnetic, GadgetType::SlowTime, GadgetType::Destruction,
                            GadgetType::ContactTrigger, GadgetType::TimedZone, GadgetType::GearJam,
                            GadgetType::PhysicsButton, GadgetType::ShapeSpawner}) {
        // The loop reports from one source line, so the gadget's number is printed to tell which
        // type has no entry with a look.
        EXPECT_TRUE(has([type](auto& m) { return m.Gadget.Type == type && m.Material; })) << static_cast<int>(type);
    }
    EXPECT_TRUE(has([](auto& m) { return m.Gadget.Type == GadgetType::Magnet && m.Gadget.Up; }));
    EXPECT_TRUE(has([](auto& m) { return m.Gadget.Type == GadgetType::Magnet && !m.Gadget.Up; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsSwitch; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsButton && m.AlternateMaterial; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsToggleButton; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsChain; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsExplosive; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsChippable; }));
    EXPECT_TRUE(has([](auto& m) { return m.IsFloating; }));
    EXPECT_TRUE(has([](auto& m) { return !m.IsStickable && !m.IsTrigger && m.PhysicsMaterial && m.ImpactSparks; }));
    ASSERT_TRUE(list.ZeroGMaterial);
    EXPECT_GE(list.IndexOf(*list.ZeroGMaterial), 0);
    EXPECT_EQ(list.Materials[list.IndexOf(*list.ZeroGMaterial)]->GravityScale, 0.0f);
    ASSERT_TRUE(list.HingeMaterial && list.NormalMaterial && list.StickyMaterial);
    // Character looks are not section materials.
    EXPECT_EQ(list.IndexOf(*list.StickyMaterial), -1);
}

TEST(TouchItMaterialList, IndexOfLooksForThatVeryEntry) {
    const TouchItMaterialList list = TouchItMaterialList::Load();
    ASSERT_GE(list.Materials.size(), 3u);
    EXPECT_EQ(list.IndexOf(*list.Materials[2]), 2);
    // The copy has equal fields but its own address, so -1 shows that the lookup goes by identity
    // and not by content.
    const TouchItMaterial copy = *list.Materials[2];
    EXPECT_EQ(list.IndexOf(copy), -1);

    // This overload takes a look instead of an entry. Getting 2 back also needs entries 0 and 1 to
    // use other looks.
    EXPECT_EQ(list.IndexOf(*list.Materials[2]->Material), 2);
    // Several entries share the switch look: the first wins.
    int firstSwitch = -1;
    for (size_t i = 0; i < list.Materials.size() && firstSwitch < 0; ++i) {
        if (list.Materials[i]->IsSwitch || list.Materials[i]->IsButton) firstSwitch = static_cast<int>(i);
    }
    EXPECT_EQ(list.IndexOf(*list.Materials[firstSwitch]->Material), firstSwitch);
    // An unknown look gives 0, the index of the first entry, whereas an unknown entry gives -1; a
    // caller cannot tell a missing look from a match on entry 0.
    EXPECT_EQ(list.IndexOf(TouchItMaterialLook{"elsewhere"}), 0);
}

TEST(TouchItMaterialList, MistakesStopWithFileEntryAndField) {
    // The text is left open after a comma: a case adds its Materials, and specials closes the
    // object. Look l and physics material p are valid, so the mistake under test is the one to be
    // reported.
    const std::string base = R"({"Looks":[{"Name":"l","BaseColor":"#102030"}],)"
                             R"("PhysicsMaterials":[{"Name":"p","Friction":0.5,"Bounciness":0}],)";
    // These names point to A, so the cases that use this text define an entry A; the nameless one
    // fails on the entry itself before the special names matter.
    const std::string specials = R"("HingeMaterial":"A","NormalMaterial":"A","StickyMaterial":"A","ZeroGMaterial":"A","PenMaterial":"A","PenOutlineMaterial":"A","HintMaterial":"A"})";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"unknown field", base + R"("Materials":[{"Name":"A","IsGlassy":true}],)" + specials,
         R"(t.json: Materials[0] "A".IsGlassy: unknown field)"},
        {"wrong type", base + R"("Materials":[{"Name":"A","IsMovable":1}],)" + specials,
         R"(Materials[0] "A".IsMovable: expected true or false)"},
        {"duplicate name", base + R"("Materials":[{"Name":"A"},{"Name":"A"}],)" + specials,
         R"(Materials[1] "A".Name: "A" is used by an earlier entry)"},
        {"unknown look", base + R"("Materials":[{"Name":"A","Material":"nope"}],)" + specials,
         R"(Materials[0] "A".Material: no look named "nope")"},
        {"unknown texture", R"({"Looks":[{"Name":"l","BaseColor":"#102030","Texture":"plaid"}],"Materials":[{"Name":"A"}],)" + specials,
         R"(Looks[0] "l".Texture: "plaid" is not one of)"},
        {"bad bounciness", R"({"PhysicsMaterials":[{"Name":"p","Friction":0.5,"Bounciness":2}],"Materials":[{"Name":"A"}],)" + specials,
         R"(PhysicsMaterials[0] "p".Bounciness: must be in 0..1)"},
        {"special names nothing", base + R"("Materials":[{"Name":"A"}],"HingeMaterial":"B","NormalMaterial":"A","StickyMaterial":"A","ZeroGMaterial":"A","PenMaterial":"A","PenOutlineMaterial":"A","HintMaterial":"A"})",
         R"(t.json.HingeMaterial: no material named "B")"},
        {"no name", base + R"("Materials":[{"IsGoal":true}],)" + specials, R"(t.json: Materials[0].Name: missing)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Getting past this call means the bad text was accepted. An exception of another type
            // is not caught here and fails the test through the framework.
            TouchItMaterialList::FromJson(nlohmann::json::parse(c.text), "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw

namespace qw {
namespace {

// The weights add up to 1, so white gives 1. Pure green gives 0.7152 and would pass the 0.6 limit
// below; pure red at 0.2126 and pure blue at 0.0722 would not. Alpha is ignored.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A flash lays its colour at half alpha over the whole screen: a dark one
// reads as the picture failing, so every flash the game shows is light.
TEST(ScreenFlashColours, EveryFlashLightensTheScreen) {
    Scene scene;
    scene.CreateObject("Data")->AddComponent<DataManager>();
    const GameplayData::FlashLook flashes = DataManager::ScreenFlashes();
    EXPECT_GE(Luminance(flashes.Death), 0.6f);
    EXPECT_GE(Luminance(flashes.CollectableLost), 0.6f);
    int collectables = 0;
    for (const auto& m : TouchItMaterialList::Load().Materials) {
        if (m->IsCollectable) {
            ++collectables;
            EXPECT_GE(Luminance(m->MoveableBorderColor), 0.6f) << m->Name << " flashes on pickup in this colour";
        }
    }
    // Without this count a table that has no collectables would pass, as the loop would check
    // nothing.
    EXPECT_GT(collectables, 0);
}

}  // namespace
}  // namespace qw
