/*
 * Reads the game's own gadget resource through a DataReader and checks two of its values and the
 * whole result against GadgetTuning::Game(). The same JSON then goes to a shared helper with a
 * table of mistakes, each paired with the message that must name the faulty field.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../engine/DataMistakes.h"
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
    // Rows marked true carry nullptr and expect a missing field; the others put a value at the
    // JSON path. The 0.4 upper limit is refused only while the resource's lower limit is at least
    // 0.4, so tuning that lower breaks this row.
    test::ExpectEachMistakeRefused<GadgetTuning>(game, GadgetTuning::s_resourceName, {
        {"/Switch/Angle", 0, false, "gadgets.json.Switch.Angle: must be greater than 0"},
        {"/Button/Torque", "hard", false, "gadgets.json.Button.Torque: expected a number"},
        {"/Explosive/Force", nullptr, true, "gadgets.json.Explosive.Force: missing"},
        {"/ToggleButton/Pause", 1, false, "gadgets.json.ToggleButton.Pause: unknown field"},
        {"/Button", nullptr, true, "gadgets.json.Button: missing"},
        {"/Button/UpperLimit", 0.4, false, "gadgets.json.Button.UpperLimit: must be above the lower limit"},
        {"/Slider/LinearDrag", nullptr, true, "gadgets.json.Slider.LinearDrag: missing"},
        {"/Guides/HingeSides", 2, false, "gadgets.json.Guides.HingeSides: must be at least 3"},
        {"/Guides/PathLineAlpha", "faint", false, "gadgets.json.Guides.PathLineAlpha: expected a number"},
    });
}

}  // namespace
}  // namespace qw
