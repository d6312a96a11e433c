#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataReader.h"
#include "objects/GadgetTuning.h"

namespace qw {
namespace {

TEST(GadgetTuning, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(GadgetTuning::s_resourceName);
    {
        DataReader reader(game, GadgetTuning::s_resourceName);
        const GadgetTuning read = GadgetTuning::FromData(reader);
        // A switch drives ten times harder than a button: swapped columns would show.
        EXPECT_EQ(read.SwitchTorque, 250.0f);
        EXPECT_EQ(read.ButtonTorque, 25.0f);
        EXPECT_EQ(read, GadgetTuning::Game());
    }
    const struct {
        const char* pointer;
        nlohmann::json value;
        bool remove;
        const char* message;
    } cases[] = {
        {"/Switch/Angle", 0, false, "gadgets.json.Switch.Angle: must be greater than 0"},
        {"/Button/Torque", "hard", false, "gadgets.json.Button.Torque: expected a number"},
        {"/Explosive/Force", nullptr, true, "gadgets.json.Explosive.Force: missing"},
        {"/ToggleButton/Pause", 1, false, "gadgets.json.ToggleButton.Pause: unknown field"},
        {"/Button", nullptr, true, "gadgets.json.Button: missing"},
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
            DataReader reader(json, GadgetTuning::s_resourceName);
            GadgetTuning::FromData(reader);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw
