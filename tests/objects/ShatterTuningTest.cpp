/*
 * Pins the values read from the game's shatter tuning, then checks that altered copies of the same
 * data are refused. The JSON is loaded once and serves both halves. Each refusal must come with a
 * message that gives the full path of the bad field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../engine/DataMistakes.h"
#include "engine/DataReader.h"
#include "objects/ShatterTuning.h"

namespace qw {
namespace {

TEST(ShatterTuning, TheGameFileReadsAndMistakesNameTheField) {
    const nlohmann::json game = DataReader::LoadResource(ShatterTuning::s_resourceName);
    {
        DataReader reader(game, ShatterTuning::s_resourceName);
        const ShatterTuning read = ShatterTuning::FromData(reader);
        // Each entry is a radius and its number of sites. Vectors compare in order, so the rings
        // must also be listed this way round in the file.
        const std::vector<ShatterTuning::Ring> rings{{2.0f, 6}, {3.5f, 10}, {7.0f, 16}, {10.0f, 20}};
        EXPECT_EQ(read.PointRings, rings);
        // A fragment is smaller than a piece with an outline: swapped fields would show.
        EXPECT_EQ(read.FragmentSize, 5.0f);
        EXPECT_EQ(read.TinyFragmentSize, 0.2f);
        EXPECT_EQ(read.BlastTargets, 15);
        // The shared tuning must equal a fresh read of the same file.
        EXPECT_EQ(read, ShatterTuning::Game());
    }
    // Each row holds the path to a field, the value to put there, whether to remove the field
    // instead, and the expected message. Paths count array elements as /1 where messages write
    // [1].
    test::ExpectEachMistakeRefused<ShatterTuning>(game, ShatterTuning::s_resourceName, {
        {"/Templates/Count", 0, false, "shatter.json.Templates.Count: must be at least 1"},
        {"/Templates/EvenSites", 2.5, false, "shatter.json.Templates.EvenSites: expected a whole number"},
        {"/Templates/EvenRelaxations", -1, false, "shatter.json.Templates.EvenRelaxations: must be at least 0"},
        {"/Templates/PointRings", nlohmann::json::array(), false,
         "shatter.json.Templates.PointRings: expected at least one ring"},
        {"/Templates/PointRings/1/Sites", 0, false, "shatter.json.Templates.PointRings[1].Sites: must be at least 1"},
        {"/Templates/PointRings/0/Radius", nullptr, true, "shatter.json.Templates.PointRings[0].Radius: missing"},
        {"/Pieces/Scale", 0, false, "shatter.json.Pieces.Scale: must be greater than 0"},
        {"/Pieces/Border", 0.1, false, "shatter.json.Pieces.Border: unknown field"},
        {"/Fragments/Duration", 0, false, "shatter.json.Fragments.Duration: must be greater than 0"},
        {"/Fragments/DurationVariance", 1.5, false,
         "shatter.json.Fragments.DurationVariance: must be less than the duration"},
        {"/ChipSpeed", "fast", false, "shatter.json.ChipSpeed: expected a number"},
        {"/Blast/Targets", nullptr, true, "shatter.json.Blast.Targets: missing"},
    });
}

}  // namespace
}  // namespace qw
