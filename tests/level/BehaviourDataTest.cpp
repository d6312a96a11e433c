/*
 * Loads the gameplay data from its JSON resource and checks the figures it holds, the shape of its
 * easing curve, and the message given when a field is wrong. The refusal cases go through
 * ReadError, which loads the resource anew and edits its own copy, so no case sees another's
 * change.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataReader.h"
#include "flow/GameplayData.h"

namespace qw::test {
namespace {

// The game's own gameplay data with one value changed, read as the game reads it.
std::string ReadError(const char* pointer, const nlohmann::json& value, bool remove) {
    nlohmann::json json = DataReader::LoadResource("data/gameplay.json");
    const nlohmann::json::json_pointer at(pointer);
    if (remove) {
        // Erasing works on the container, so the pointer is split: "/TutorialTemplates/Resize2"
        // erases the key "Resize2" from "/TutorialTemplates". The pointer must name an object
        // member, not a list element, because back() gives a string key.
        json.at(at.parent_pointer()).erase(at.back());
    } else {
        // Assigning through the pointer also creates a member that is absent, which is how the
        // "/AnimationTemplates/0/Speed" case adds an unknown field.
        json[at] = value;
    }
    DataReader reader(json, "data/gameplay.json");
    try {
        GameplayData::FromData(reader);
    } catch (const DataError& e) {
        return e.what();
    }
    // Reached only when the data was accepted; the result then matches none of the expected
    // messages and the case fails.
    return {};
}

TEST(BehaviourData, TheGameDataHasFiguresAndAnEasingThatStartsAndEndsOnThePath) {
    const nlohmann::json json = DataReader::LoadResource("data/gameplay.json");
    DataReader reader(json, "data/gameplay.json");
    const GameplayData data = GameplayData::FromData(reader);
    // Fatal, because the next lines index templates 0 and 1.
    ASSERT_GE(data.AnimationTemplates.size(), 2u);
    EXPECT_EQ(data.AnimationTemplates[0].Art, GameplayData::FigureArt::Bird);
    EXPECT_EQ(data.AnimationTemplates[1].Art, GameplayData::FigureArt::Flag);
    EXPECT_EQ(data.MovementPathLerp.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(data.MovementPathLerp.Evaluate(1.0f), 1.0f);
    EXPECT_LT(data.MovementPathLerp.Evaluate(0.1f), 0.1f) << "eased in";
}

TEST(BehaviourData, EasingCurveReadsStraightBetweenItsValuesAndClamps) {
    // Three values spread evenly over t from 0 to 1 sit at 0, 0.5 and 1. At t = 0.75 the curve is
    // halfway between 1.0 and 0.5, so it gives 0.75; at -1 and 3 it holds the first and last
    // value.
    const GameplayData::EasingCurve curve{{0.0f, 1.0f, 0.5f}};
    const struct {
        float t, value;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.75f}, {1.0f, 0.5f}, {3.0f, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << "at " << c.t;
    }
}

TEST(BehaviourData, AMistakeInTheFiguresOrTheEasingNamesTheField) {
    const struct {
        const char* pointer;
        nlohmann::json value;
        bool remove;
        const char* message;
    } cases[] = {
        {"/MovementPathLerp", nlohmann::json::array({0.5}), false,
         "data/gameplay.json.MovementPathLerp: needs at least 2 values"},
        {"/MovementPathLerp", nullptr, true, "data/gameplay.json.MovementPathLerp: missing"},
        {"/AnimationTemplates/0/Art", "Fish", false,
         "data/gameplay.json.AnimationTemplates[0].Art: expected Bird, Flag, SlingshotHand, TapHand or HoldHand, not "
         "\"Fish\""},
        {"/AnimationTemplates/1/FrameCount", 0, false,
         "data/gameplay.json.AnimationTemplates[1].FrameCount: must be at least 1"},
        {"/AnimationTemplates/0/Size", nlohmann::json::array({1, 0}), false,
         "data/gameplay.json.AnimationTemplates[0].Size: must be greater than 0 on both axes"},
        {"/AnimationTemplates/1/FramesPerSecond", -2, false,
         "data/gameplay.json.AnimationTemplates[1].FramesPerSecond: must be greater than 0"},
        {"/AnimationTemplates/0/Speed", 3, false, "data/gameplay.json.AnimationTemplates[0].Speed: unknown field"},
        {"/AnimationTemplates", nullptr, true, "data/gameplay.json.AnimationTemplates: missing"},
        {"/TutorialTemplates/Sticky", "Parrot", false,
         "data/gameplay.json.TutorialTemplates.Sticky: names no animation template \"Parrot\""},
        {"/TutorialTemplates/Resize2", nullptr, true, "data/gameplay.json.TutorialTemplates.Resize2: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        const std::string error = ReadError(c.pointer, c.value, c.remove);
        // Searching backwards from position 0 can match only at the start, so an error may go on
        // after the expected text and still pass.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace qw::test
