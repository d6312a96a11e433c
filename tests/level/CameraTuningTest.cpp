/*
 * Reads the camera tuning from the game's JSON, checks its values, and checks that each damaged
 * copy is refused with a message naming the field.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../engine/DataMistakes.h"
#include "engine/DataReader.h"
#include "level/CameraTuning.h"

namespace qw {
namespace {

TEST(CameraTuning, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(CameraTuning::s_resourceName);
    {
        DataReader reader(game, CameraTuning::s_resourceName);
        const CameraTuning read = CameraTuning::FromData(reader);
        // The two shares differ: swapped fields would show.
        EXPECT_EQ(read.ZoneSmoothness, 0.8f);
        EXPECT_EQ(read.InfluenceStrength, 0.9f);
        // The shared tuning must equal a direct read of the resource, so the two ways of getting
        // it cannot drift apart.
        EXPECT_EQ(read, CameraTuning::Game());
    }
    // Each row holds a JSON pointer, the value to put there, whether to remove the field instead,
    // and the expected message. The value 1.5 lies above the upper limit of 1, and 0 shows that
    // the lower limit itself is excluded.
    test::ExpectEachMistakeRefused<CameraTuning>(game, CameraTuning::s_resourceName, {
        {"/Offset/ReturnDuration", 0, false, "camera.json.Offset.ReturnDuration: must be greater than 0"},
        {"/Zones/Smoothness", 1.5, false, "camera.json.Zones.Smoothness: must be greater than 0 and at most 1"},
        {"/Zones/InfluenceStrength", "strong", false, "camera.json.Zones.InfluenceStrength: expected a number"},
        {"/Zones/InfluenceStrength", nullptr, true, "camera.json.Zones.InfluenceStrength: missing"},
        {"/Zones/Radius", 2, false, "camera.json.Zones.Radius: unknown field"},
        {"/Offset", nullptr, true, "camera.json.Offset: missing"},
    });
}

}  // namespace
}  // namespace qw
