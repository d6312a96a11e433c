#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SectionRun.h"

namespace qw {
namespace {

using Json = nlohmann::json;

// One trace event that must come, in order: its name and, when set, the
// value one of its fields must have.
struct Expected {
    std::string event;
    std::string field;
    Json value;
};

struct GadgetRun {
    const char* name;
    int section;
    const char* script;
    int frames;
    std::vector<Expected> story;
};

bool Matches(const Json& e, const Expected& x) {
    return e["event"] == x.event && (x.field.empty() || (e.contains(x.field) && e[x.field] == x.value));
}

class GadgetRunTest : public ::testing::TestWithParam<GadgetRun> {};

// Each gadget's test section, played headless, shows the gadget at work
// and ends in the event it causes.
TEST_P(GadgetRunTest, EndsInItsEvent) {
    const GadgetRun& run = GetParam();
    const std::vector<Json> events = test::PlaySection(run.section, run.script, run.frames);
    size_t next = 0;
    for (const Json& e : events) {
        if (next < run.story.size() && Matches(e, run.story[next])) {
            ++next;
        }
    }
    ASSERT_EQ(next, run.story.size()) << run.name << ": missing \"" << run.story[next].event << "\" "
                                      << run.story[next].field << " " << run.story[next].value.dump();
}

const GadgetRun kRuns[] = {
    {"magnet", 950, "", 300,
     {{"magnetic", "object", "Object_MagneticIron"}, {"magnetic", "magnet", "Object_MagnetFieldNorth"}}},
    // Eleven points dragged into the zone, the last six in it or too near its
    // edge: the stroke keeps the five before them.
    {"no_draw", 951, "gadget-nodraw.txt", 100, {{"pen", "on", true}, {"stroke", "points", 5}}},
    {"slow_time", 952, "", 200, {{"effect", "name", "slow_time"}, {"effect", "name", "resume_time"}}},
    {"destruction", 953, "", 200, {{"destroyed", "object", "Object_Stone"}}},
    {"contact", 954, "gadget-contact.txt", 200,
     {{"triggered", "by", "Object_Wood"}, {"launch", "", nullptr}, {"triggered", "by", "Player"}, {"solved", "", nullptr}}},
    // A solve by a trigger waits for the interface's three-second countdown.
    {"timed_zone", 955, "", 400, {{"zone", "inside", 1}, {"countdown", "running", true}, {"solved", "", nullptr}}},
    {"gear_jam", 956, "gadget-gear.txt", 400, {{"state", "state", "Playing"}, {"countdown", "running", true},
                                               {"solved", "", nullptr}}},
    {"physics_button", 957, "gadget-button.txt", 120,
     {{"button", "state", "Pressed"}, {"button", "state", "Normal"}, {"click", "object", "Object_TapButton"}}},
    {"shape_spawner", 958, "", 500, {{"spawn", "count", 1}, {"spawn", "count", 2}, {"spawn", "count", 3}}},
};

INSTANTIATE_TEST_SUITE_P(Sections, GadgetRunTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// A destruction zone takes only what falls into it; the crate beside it and
// the floor under it stay.
TEST(GadgetRun, DestructionLeavesWhatIsOutside) {
    const std::vector<Json> events = test::PlaySection(953, "", 200);
    int destroyed = 0;
    for (const Json& e : events) {
        if (e["event"] == "destroyed") {
            ++destroyed;
            EXPECT_EQ(e["object"], "Object_Stone");
        }
    }
    EXPECT_EQ(destroyed, 1);
}

// The spawner stops at its count: three crates in ten seconds, no fourth.
TEST(GadgetRun, SpawnerStopsAtItsCount) {
    const std::vector<Json> events = test::PlaySection(958, "", 600);
    int spawned = 0;
    for (const Json& e : events) {
        spawned += e["event"] == "spawn" ? 1 : 0;
    }
    EXPECT_EQ(spawned, 3);
}

}  // namespace
}  // namespace qw
