/*
 * Checks that the look of a save point is read from its JSON resource with the expected values,
 * and that broken variants are refused with a message naming the field. The resource is loaded
 * once and serves both halves: first read as it is, then used as the base for the mistakes.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../engine/DataMistakes.h"
#include "engine/DataReader.h"
#include "level/SavePointLook.h"

namespace qw {
namespace {

TEST(SavePointLook, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(SavePointLook::s_resourceName);
    {
        DataReader reader(game, SavePointLook::s_resourceName);
        const SavePointLook read = SavePointLook::FromData(reader);
        EXPECT_EQ(read.IdleSpeed, 1.5f);
        EXPECT_EQ(read.SpinDuration, 3.5f);
        EXPECT_EQ(read.SpinSpeed, 360.0f);
        // The dot's opacity climbs as the save point is passed, then reached.
        EXPECT_LT(read.DotAlpha, read.PassedDotAlpha);
        EXPECT_LT(read.PassedDotAlpha, read.ReachedDotAlpha);
        EXPECT_EQ(read.PinSize, Vector2(0.8f, 1.2f));
        // The shared Game() look has to equal a fresh read of the resource.
        EXPECT_EQ(read, SavePointLook::Game());
    }
    // Rows with true expect the field to be missing, so their nullptr is not a value to read; rows
    // with false put a value in the field, even a new one such as SpinTime. BobHeight shows that
    // the lower bound excludes 0 itself.
    test::ExpectEachMistakeRefused<SavePointLook>(game, SavePointLook::s_resourceName, {
        {"/Pin/IdleSpeed", -1, false, "savepoint.json.Pin.IdleSpeed: must be greater than 0"},
        {"/Pin/SpinDuration", "long", false, "savepoint.json.Pin.SpinDuration: expected a number"},
        {"/Pin/SpinDuration", nullptr, true, "savepoint.json.Pin.SpinDuration: missing"},
        {"/Pin/BobHeight", 0, false, "savepoint.json.Pin.BobHeight: must be greater than 0"},
        {"/Pin/SpinSpeed", nullptr, true, "savepoint.json.Pin.SpinSpeed: missing"},
        {"/Pin/SpinTime", 3.5, false, "savepoint.json.Pin.SpinTime: unknown field"},
        {"/Pin", nullptr, true, "savepoint.json.Pin: missing"},
        {"/Pin/Size", nlohmann::json::array({0.8, 0}), false,
         "savepoint.json.Pin.Size: needs a width and a height above 0"},
        {"/Dot/Size", "wide", false, "savepoint.json.Dot.Size: expected [x, y]"},
        {"/Dot/ReachedAlpha", nullptr, true, "savepoint.json.Dot.ReachedAlpha: missing"},
        {"/Dot/Drop", -0.08, false, "savepoint.json.Dot.Drop: must be greater than 0"},
    });
}

}  // namespace
}  // namespace qw
