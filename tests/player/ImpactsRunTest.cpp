#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SectionRun.h"

namespace qw {
namespace {

using test::PlaySection;
using Json = nlohmann::json;

const Json* First(const std::vector<Json>& events, const std::string& name, const std::string& object = "") {
    for (const Json& e : events) {
        if (e["event"] == name && (object.empty() || e.value("object", "") == object)) {
            return &e;
        }
    }
    return nullptr;
}

float Speed(const Json& v) { return std::hypot(v[0].get<float>(), v[1].get<float>()); }

// Through a glass pane at speed, killed by a hazard, back at the save point
// reached with the jumps banked there, and up into the goal.
TEST(ImpactsRun, BreakThroughDieRespawnAndSolve) {
    const std::vector<Json> events = PlaySection(940, "impacts.txt", 570);

    const Json* pane = First(events, "impact", "Object_Glass");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ((*pane)["result"], "shatter");
    EXPECT_GT((*pane)["speed"].get<float>(), 20.0f);
    EXPECT_NEAR(Speed((*pane)["after"]), Speed((*pane)["before"]), 0.05f * Speed((*pane)["before"]));

    // It flies on past the pane and save point 1 to the wall.
    const Json* checkpoint = First(events, "checkpoint");
    const Json* wall = First(events, "attach", "Object_Rock");
    ASSERT_NE(checkpoint, nullptr);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ((*checkpoint)["id"], 1);
    EXPECT_EQ((*checkpoint)["jumps"], 1);
    EXPECT_GT((*checkpoint)["frame"].get<int>(), (*pane)["frame"].get<int>());
    EXPECT_GT((*wall)["frame"].get<int>(), (*checkpoint)["frame"].get<int>());

    const Json* death = First(events, "death");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ((*death)["cause"], "hazard");
    EXPECT_EQ((*death)["object"], "Object_Hazard");

    // The retry puts a new character at save point 1.
    const Json* respawn = nullptr;
    for (const Json& e : events) {
        if (e["event"] == "respawn" && e["frame"].get<int>() > (*death)["frame"].get<int>()) {
            respawn = &e;
            break;
        }
    }
    ASSERT_NE(respawn, nullptr);
    EXPECT_EQ((*respawn)["id"], 1);

    // The level ends solved, with the banked jump plus the one after the respawn.
    std::vector<std::string> story;
    for (const Json& e : events) {
        const std::string name = e["event"];
        if (name == "launch" || name == "death" || name == "respawn" || name == "checkpoint" || name == "goal" ||
            name == "solved") {
            story.push_back(name);
        }
    }
    EXPECT_EQ(story, (std::vector<std::string>{"respawn", "launch", "checkpoint", "launch", "death", "respawn",
                                               "launch", "goal", "solved"}));
    const Json* solved = First(events, "solved");
    ASSERT_NE(solved, nullptr);
    EXPECT_EQ((*solved)["jumps"], (*checkpoint)["jumps"].get<int>() + 1);
    const bool timeMet = (*solved)["time_goal"].get<float>() >= (*solved)["time"].get<float>();
    const bool jumpsMet = (*solved)["jump_goal"].get<int>() >= (*solved)["jumps"].get<int>();
    EXPECT_EQ((*solved)["flags"], 1 | (timeMet ? 2 : 0) | (jumpsMet ? 4 : 0));
}

}  // namespace
}  // namespace qw
