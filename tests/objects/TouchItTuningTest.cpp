/*
 * Reads the game's tuning resource through DataReader, checks chosen values and equality with the
 * shared Game instance, then spoils the same JSON one field at a time and expects each version to
 * be refused with a message naming the field's path.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../engine/DataMistakes.h"
#include "engine/DataReader.h"
#include "objects/TouchItTuning.h"

namespace qw {
namespace {

TEST(TouchItTuning, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(TouchItTuning::s_resourceName);
    {
        DataReader reader(game, TouchItTuning::s_resourceName);
        const TouchItTuning read = TouchItTuning::FromData(reader);
        // Whoever retunes the resource has to change these numbers too; they show that each value
        // lands in its own member.
        EXPECT_EQ(read.DestroyDistance, 600.0f);
        // A driven hinge drags less than a free one: swapped fields would show.
        EXPECT_EQ(read.MotorOnAngularDrag, 0.05f);
        EXPECT_EQ(read.MotorOffAngularDrag, 0.2f);
        EXPECT_EQ(read.ChainBlastVolume, 0.75f);
        EXPECT_EQ(read, TouchItTuning::Game());
    }
    // A row holds the JSON path, the value put there, whether the field is removed instead, and
    // the expected message. Zero is refused for distances and durations.
    test::ExpectEachMistakeRefused<TouchItTuning>(game, TouchItTuning::s_resourceName, {
        {"/DestroyDistance", 0, false, "objects.json.DestroyDistance: must be greater than 0"},
        {"/DestroyDistance", nullptr, true, "objects.json.DestroyDistance: missing"},
        {"/Motor/ReversalDelay", -0.5, false, "objects.json.Motor.ReversalDelay: must be greater than 0"},
        {"/Motor/OffAngularDrag", "loose", false, "objects.json.Motor.OffAngularDrag: expected a number"},
        {"/Trigger/SettleTime", nullptr, true, "objects.json.Trigger.SettleTime: missing"},
        {"/Hazard/Gong", 3, false, "objects.json.Hazard.Gong: unknown field"},
        {"/Explosive/Reach", 0, false, "objects.json.Explosive.Reach: must be greater than 0"},
        {"/Breakage", nullptr, true, "objects.json.Breakage: missing"},
        {"/Effects/RingDuration", 0, false, "objects.json.Effects.RingDuration: must be greater than 0"},
        {"/Effects/LossFlashDuration", nullptr, true, "objects.json.Effects.LossFlashDuration: missing"},
    });
}

}  // namespace
}  // namespace qw
