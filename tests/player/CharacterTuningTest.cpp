/*
 * Checks that the character tuning file loads, that broken copies of it are refused with a message
 * naming the field, and that modifiers alter a run's tuning without touching the game's record.
 */
#include <gtest/gtest.h>

#include <string>

#include "../engine/DataMistakes.h"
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
    // Each row gives a path into the JSON, a value, a flag that is true where the field is
    // expected to be missing, and the message. The ScaleMax row relies on the file's ScaleMin
    // being above 0.5.
    test::ExpectEachMistakeRefused<CharacterTuning>(GameFile(), CharacterTuning::s_resourceName, {
        {"/MaxLaunchSpeed", "fast", false, "MaxLaunchSpeed: expected a number"},
        {"/ScaleMin", 0, false, "ScaleMin: must be greater than 0"},
        {"/ScaleMax", 0.5, false, "ScaleMax: must not be smaller than ScaleMin"},
        {"/Modifiers/TinyScaleMax", nullptr, true, "Modifiers.TinyScaleMax: missing"},
        {"/TrailColour", "red", false, "TrailColour: unknown field"},
        {"/Powers/Sticky/ReattachMinAngle", -25, false, "Powers.Sticky.ReattachMinAngle: must be greater than 0"},
        {"/Powers/Blast/ExplosionScale", nullptr, true, "Powers.Blast.ExplosionScale: missing"},
    });
}

TEST(CharacterTuning, ModifiersChangeTheRunsCopyOnly) {
    Scene scene;
    PhysicsWorld::Of(scene).SetGravity({0, -30});
    auto* mods = scene.CreateObject("Mods")->AddComponent<ModManager>();
    // Taken by value before the modifiers run, so a change to the game's record would show up in
    // the comparison below.
    const CharacterTuning game = CharacterTuning::Game();
    mods->Activate(ModType::Tiny);
    mods->Activate(ModType::WideTrail);
    mods->ApplyMods();
    EXPECT_FLOAT_EQ(mods->RunTuning().ScaleMax, game.Modifiers.TinyScaleMax);
    EXPECT_FLOAT_EQ(mods->RunTuning().TrailWidth, game.Modifiers.WideTrailWidth);
    EXPECT_EQ(CharacterTuning::Game(), game) << "the game's record is left as it was";
    mods->ClearMods();
    // Compares the whole record, so a field left modified after clearing would fail, not just the
    // two read above.
    EXPECT_EQ(mods->RunTuning(), game);
    scene.Clear();
}

}  // namespace
}  // namespace qw
