#include <gtest/gtest.h>

#include <string>

#include "engine/DataReader.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/CharacterTuning.h"
#include "player/ModManager.h"

namespace qw {
namespace {

nlohmann::json GameFile() { return DataReader::LoadResource(CharacterTuning::s_resourceName); }

TEST(CharacterTuning, TheGameFileReadsAndMistakesNameTheField) {
    EXPECT_FLOAT_EQ(CharacterTuning::Game().MaxLaunchSpeed, 25.0f);
    struct Case {
        const char* pointer;
        nlohmann::json value;
        bool remove;
        const char* message;
    } const cases[] = {
        {"/MaxLaunchSpeed", "fast", false, "MaxLaunchSpeed: expected a number"},
        {"/ScaleMin", 0, false, "ScaleMin: must be greater than 0"},
        {"/ScaleMax", 0.5, false, "ScaleMax: must not be smaller than ScaleMin"},
        {"/Modifiers/TinyScaleMax", nullptr, true, "Modifiers.TinyScaleMax: missing"},
        {"/TrailColour", "red", false, "TrailColour: unknown field"},
        {"/Powers/Sticky/ReattachMinAngle", -25, false, "Powers.Sticky.ReattachMinAngle: must be greater than 0"},
        {"/Powers/Blast/ExplosionScale", nullptr, true, "Powers.Blast.ExplosionScale: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json json = GameFile();
        const nlohmann::json::json_pointer at(c.pointer);
        if (c.remove) {
            json.at(at.parent_pointer()).erase(at.back());
        } else {
            json[at] = c.value;
        }
        try {
            DataReader reader(json, CharacterTuning::s_resourceName);
            CharacterTuning::FromData(reader);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(CharacterTuning::s_resourceName), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(CharacterTuning, ModifiersChangeTheRunsCopyOnly) {
    Scene scene;
    PhysicsWorld::Of(scene).SetGravity({0, -30});
    auto* mods = scene.CreateObject("Mods")->AddComponent<ModManager>();
    const CharacterTuning game = CharacterTuning::Game();
    mods->Activate(ModType::Tiny);
    mods->Activate(ModType::WideTrail);
    mods->ApplyMods();
    EXPECT_FLOAT_EQ(mods->RunTuning().ScaleMax, game.Modifiers.TinyScaleMax);
    EXPECT_FLOAT_EQ(mods->RunTuning().TrailWidth, game.Modifiers.WideTrailWidth);
    EXPECT_EQ(CharacterTuning::Game(), game) << "the game's record is left as it was";
    mods->ClearMods();
    EXPECT_EQ(mods->RunTuning(), game);
    scene.Clear();
}

}  // namespace
}  // namespace qw
