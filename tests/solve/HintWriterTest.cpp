#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "solve/HintWriter.h"

namespace qw {
namespace {

TEST(HintWriterTest, StrokesAreSpacedTimedAndInTheirSectionsCoordinates) {
    // Two sections: the upper one placed at (12, 30).
    HintWriter writer({{47, Vector2(0, 0), 0.0f}, {44, Vector2(12, 30), 30.0f}});
    writer.BeginStroke();
    // Straight up from y 20 to y 40 at 0.25 units a frame.
    for (int i = 0; i <= 80; ++i) {
        writer.Add({100 + i, Vector2(12, 20 + 0.25f * static_cast<float>(i)), true});
    }
    writer.EndStroke();
    const auto& hints = writer.Hints();
    ASSERT_EQ(hints.size(), 2u);
    const std::vector<HintPoint>& lower = hints.at(47);
    const std::vector<HintPoint>& upper = hints.at(44);
    EXPECT_EQ(lower.front().PointType, HintPointType::Start);
    EXPECT_EQ(lower.back().PointType, HintPointType::End);
    EXPECT_EQ(upper.front().PointType, HintPointType::Start);
    EXPECT_EQ(upper.back().PointType, HintPointType::End);
    // The upper part in its own file's coordinates: from y 0 to 10 at x 0.
    EXPECT_FLOAT_EQ(upper.front().Position.x, 0.0f);
    EXPECT_FLOAT_EQ(upper.front().Position.y, 0.0f);
    EXPECT_FLOAT_EQ(upper.back().Position.y, 10.0f);
    for (const auto* hint : {&lower, &upper}) {
        for (size_t i = 1; i < hint->size(); ++i) {
            const float gap = Vector2::Distance((*hint)[i].Position, (*hint)[i - 1].Position);
            EXPECT_GE(gap, HintWriter::s_pointSpacing * 0.5f);
            EXPECT_LE(gap, HintWriter::s_pointSpacing + 0.25f);
            EXPECT_GT((*hint)[i].Time, (*hint)[i - 1].Time);
            EXPECT_EQ((*hint)[i].PointType, i + 1 == hint->size() ? HintPointType::End : HintPointType::Point);
        }
        EXPECT_FLOAT_EQ(hint->front().Time, 0.0f);
    }
    // A tap that only lets go where the character stands draws nothing.
    const size_t before = upper.size();
    writer.BeginStroke();
    for (int i = 0; i <= 30; ++i) {
        writer.Add({200 + i, Vector2(12, 40.0f + 0.01f * static_cast<float>(i)), true});
    }
    writer.EndStroke();
    EXPECT_EQ(writer.Hints().at(44).size(), before);
}

TEST(HintWriterTest, OnlyTheHintMemberOfTheSourceChanges) {
    const std::string source =
        "{\n  \"_comment\": \"a room: {brace}, \\\"quote\\\"\",\n  \"Id\": 44,\n  \"Objects\": [{\"Position\": {\"x\": 1, \"y\": 2}}],\n"
        "  \"BackgroundPrefab\": 0\n}\n";
    const std::vector<HintPoint> points{{{1.5f, 2}, 0.0f, HintPointType::Start}, {{1.5f, 3}, 0.25f, HintPointType::End}};
    const std::string added = HintWriter::ReplaceHint(source, points);
    // Everything before the new member is untouched text.
    EXPECT_EQ(added.substr(0, source.rfind("0\n}")), source.substr(0, source.rfind("0\n}")));
    const auto parsed = nlohmann::ordered_json::parse(added);
    ASSERT_EQ(parsed["Hint"]["Points"].size(), 2u);
    EXPECT_EQ(parsed["Hint"]["Points"][1]["PointType"], 2);
    EXPECT_EQ(parsed["Hint"]["Points"][1]["Time"], 0.25);
    EXPECT_EQ(parsed.begin().key(), "_comment");
    // Writing again replaces it, and an empty hint empties it.
    const std::string replaced = HintWriter::ReplaceHint(added, {});
    EXPECT_TRUE(nlohmann::ordered_json::parse(replaced)["Hint"]["Points"].empty());
    EXPECT_EQ(HintWriter::ReplaceHint(replaced, points), added);
    EXPECT_THROW(HintWriter::ReplaceHint("[1, 2]", points), std::runtime_error);
}

}  // namespace
}  // namespace qw
