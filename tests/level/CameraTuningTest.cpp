#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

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
        EXPECT_EQ(read, CameraTuning::Game());
    }
    const struct {
        const char* pointer;
        nlohmann::json value;
        bool remove;
        const char* message;
    } cases[] = {
        {"/Offset/ReturnDuration", 0, false, "camera.json.Offset.ReturnDuration: must be greater than 0"},
        {"/Zones/Smoothness", 1.5, false, "camera.json.Zones.Smoothness: must be greater than 0 and at most 1"},
        {"/Zones/InfluenceStrength", "strong", false, "camera.json.Zones.InfluenceStrength: expected a number"},
        {"/Zones/InfluenceStrength", nullptr, true, "camera.json.Zones.InfluenceStrength: missing"},
        {"/Zones/Radius", 2, false, "camera.json.Zones.Radius: unknown field"},
        {"/Offset", nullptr, true, "camera.json.Offset: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json json = game;
        const nlohmann::json::json_pointer at(c.pointer);
        if (c.remove) {
            json.at(at.parent_pointer()).erase(at.back());
        } else {
            json[at] = c.value;
        }
        try {
            DataReader reader(json, CameraTuning::s_resourceName);
            CameraTuning::FromData(reader);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw
