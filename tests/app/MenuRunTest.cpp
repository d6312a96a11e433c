#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TraceRun.h"

namespace qw {
namespace {

class MenuRunTest : public TraceRun {
protected:
    // The first event named `name` whose `field` is `value`, or null.
    static nlohmann::json First(const std::vector<nlohmann::json>& events, const std::string& name, const std::string& field,
                                const nlohmann::json& value) {
        for (const auto& e : Named(events, name)) {
            if (e.contains(field) && e[field] == value) {
                return e;
            }
        }
        return nullptr;
    }
    static long FrameOf(const nlohmann::json& event) { return event.is_null() ? -1 : event["frame"].get<long>(); }
    std::string Saved() const {
        std::ifstream in(dir / "data" / "internal" / "savegame.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// From the home screen with the mouse alone: the settings, Farsi on the
// language screen, home, a hat and colours on the appearance screen, then
// the first level, whose character wears them; a second game on the same
// data directory opens in Farsi.
TEST_F(MenuRunTest, SettingsLanguageAndAppearanceCarryIntoPlayAndTheNextStart) {
    const auto events = Run("--date 2025-01-01 --seed 0 --frames 340",
                            "10 click SettingsButton\n"
                            "40 click LanguageButton\n"
                            "70 click LanguageFarsi\n"
                            "100 click SettingsBackButton\n"
                            "130 click AppearanceButton\n"
                            "160 click Hat2\n"
                            "180 click HatColor2\n"
                            "200 click BodyColor3\n"
                            "220 click StoreHomeButton\n"
                            "250 click PlayButton\n"
                            "280 click LevelTile1\n");
    const long farsi = FrameOf(First(events, "language", "name", "Farsi"));
    ASSERT_GT(farsi, 70) << "the texts change when the language is chosen";
    EXPECT_EQ(FrameOf(First(events, "screen", "type", "LanguageSelect")), 42);
    EXPECT_GE(FrameOf(First(events, "screen", "type", "Store")), 130);
    const auto players = Named(events, "player");
    ASSERT_FALSE(players.empty()) << "level 0 never made its character";
    const nlohmann::json& player = players.front();
    EXPECT_GT(FrameOf(player), 280);
    EXPECT_EQ(player["hat"], "tophat");
    EXPECT_EQ(player["glasses"], "");
    // The second hat colour and the third body colour of content/appearance.json.
    EXPECT_NEAR(player["hatColor"][0].get<float>(), 0xD9 / 255.0f, 1e-3f);
    EXPECT_NEAR(player["color"][0].get<float>(), 0xE5 / 255.0f, 1e-3f);
    EXPECT_NEAR(player["color"][2].get<float>(), 0x4D / 255.0f, 1e-3f);
    EXPECT_NE(Saved().find("\"Language\":\"Farsi\""), std::string::npos) << Saved();

    const auto again = Run("--frames 5", "");
    const nlohmann::json restored = First(again, "language", "name", "Farsi");
    ASSERT_FALSE(restored.is_null()) << "the next start is not in Farsi";
    EXPECT_EQ(FrameOf(restored), 0);
}

TEST_F(MenuRunTest, TheFeedbackAndWebsiteButtonsOpenTheirAddressesAndTheWebsiteIsCounted) {
    const auto events = Run("--frames 100", "10 click SettingsButton\n40 click FeedbackButton\n70 click WebsiteButton\n");
    const auto links = Named(events, "link");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]["url"].get<std::string>().rfind("mailto:feedback@quillowa.example.org?subject=Quillowa%20Feedback", 0), 0u);
    EXPECT_EQ(links[1]["url"], "https://quillowa.example.org/");
    EXPECT_EQ(links[0]["opened"], false) << "a headless run hands nothing to the system";
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    EXPECT_NE(lines.str().find("Feedback_Website"), std::string::npos) << lines.str();
}

// --mods offers the panel; the modifiers switched on there make the next character.
TEST_F(MenuRunTest, ModifiersSwitchedOnInThePanelShapeTheNextCharacter) {
    const auto events = Run("--mods --date 2025-01-01 --seed 0 --frames 200",
                            "10 click ModsButton\n40 click ModTrianglePlayer\n60 click ModZeroGravity\n"
                            "80 click ModsCloseButton\n110 click PlayButton\n140 click LevelTile1\n");
    const auto players = Named(events, "player");
    ASSERT_FALSE(players.empty());
    EXPECT_EQ(players.front()["shape"], "Triangle");
    EXPECT_EQ(players.front()["mods"], (nlohmann::json{"ZeroGravity", "TrianglePlayer"}));

    // Without the flag (and with the release settings) there is no panel to open.
    std::ofstream(dir / "input.txt") << "10 click ModsButton\n";
    const RunResult run = RunGame("--headless --frames 20 --data-dir " + (dir / "data2").string() + " --input " +
                                  (dir / "input.txt").string());
    EXPECT_EQ(run.status, 2) << run.output;
}

}  // namespace
}  // namespace qw
