#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events) {
        if (e["event"] == name) out.push_back(e);
    }
    return out;
}

float Distance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[1].get<float>() - b[1].get<float>());
}

// The scripted first climb on the character's test section, played by the
// game binary: spawn stuck to the ground, aim, fly to the wall and stick,
// tap to drop and roll, hold to grow.
TEST(PlayThrough, AimLaunchStickTapAndGrow) {
    const fs::path dir = fs::temp_directory_path() / ("qw-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "t.jsonl";
    const fs::path script = fs::path(QUILLOWA_SOURCE_DIR) / "tests" / "player" / "launch.txt";
    std::ostringstream command;
    command << "'" << (fs::current_path() / "quillowa").string() << "' --headless --section 920 --mode sandbox"
            << " --frames 300 --data-dir '" << (dir / "data").string() << "' --trace '" << trace.string()
            << "' --input '" << script.string() << "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();
    std::vector<nlohmann::json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);

    const auto attaches = Named(events, "attach");
    const auto detaches = Named(events, "detach");
    const auto launches = Named(events, "launch");
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_EQ(attaches.size(), 2u);
    ASSERT_EQ(detaches.size(), 2u);

    // Spawned stuck to the ground below the save point at (-6, 1).
    EXPECT_EQ(attaches[0]["frame"], 0);
    EXPECT_TRUE(attaches[0]["ground"].get<bool>());
    EXPECT_NEAR(attaches[0]["pos"][0].get<float>(), -6.0f, 1e-3f);
    EXPECT_LT(attaches[0]["pos"][1].get<float>(), 1.2f);

    // The launch leaves the ground without its velocity, with exactly the aim.
    const auto& launch = launches[0];
    EXPECT_EQ(detaches[0]["frame"], launch["frame"]);
    EXPECT_FALSE(detaches[0]["withVelocity"].get<bool>());
    EXPECT_LT(Distance(launch["velocity"], launch["aim"]), 1e-4f);
    EXPECT_EQ(launch["launches"], 1);
    ASSERT_TRUE(launch["hasContact"].get<bool>());

    // It sticks to the wall where the preview said it would land.
    const auto& wall = attaches[1];
    EXPECT_FALSE(wall["ground"].get<bool>());
    EXPECT_EQ(wall["object"], "Object_Rock");
    EXPECT_GT(wall["frame"].get<int>(), launch["frame"].get<int>());
    EXPECT_LT(Distance(wall["point"], launch["contact"]), 0.5f);

    // A tap lets go, passing on the wall's (zero) velocity; it drops and rolls away.
    EXPECT_TRUE(detaches[1]["withVelocity"].get<bool>());
    EXPECT_GT(detaches[1]["frame"].get<int>(), wall["frame"].get<int>());
    bool rolled = false;
    for (const auto& g : Named(events, "rest")) {
        rolled = rolled || (g["frame"].get<int>() > detaches[1]["frame"].get<int>() && g["pos"][0].get<float>() > -8.0f);
    }
    EXPECT_TRUE(rolled) << "comes to rest away from the wall";

    // The hold grows it to three times its size.
    const auto resizes = Named(events, "resize");
    ASSERT_GE(resizes.size(), 2u);
    EXPECT_EQ(resizes[0]["phase"], "start");
    EXPECT_EQ(resizes.back()["phase"], "done");
    EXPECT_FLOAT_EQ(resizes.back()["scale"].get<float>(), 3.0f);

    // The first aim starts the play.
    std::vector<std::string> states;
    int playingFrame = -1;
    for (const auto& e : Named(events, "state")) {
        states.push_back(e["state"]);
        if (e["state"] == "Playing") playingFrame = e["frame"];
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Initialize", "Setup", "WaitForPlayerStart", "Playing"}));
    EXPECT_LT(playingFrame, launch["frame"].get<int>());
}

}  // namespace
}  // namespace qw
