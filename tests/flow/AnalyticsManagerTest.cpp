/*
 * Drives AnalyticsManager and checks it from outside, by reading back the analytics.jsonl it
 * writes in the directory it was given. Failures are looked for in a second file, the trace opened
 * in SetUp, which holds JSON lines too. Each test has its own fixture and so its own temp folder
 * and scene.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "FlowFixture.h"

namespace qw::test {
namespace {

class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        ASSERT_TRUE(Trace::Open((temp.path() / "trace.jsonl").string()));
    }
    // Runs before the fixture's members are destroyed, so the trace is closed while its folder
    // object still exists.
    void TearDown() override { Trace::Close(); }

    TempFolder temp;
    Scene scene;
};

TEST_F(AnalyticsManagerTest, WritesOneLinePerEventWithNameAndTime) {
    // The test never creates this directory, so the lines can only be read back if the manager
    // makes it.
    const auto dir = temp.path() / "user data";
    auto* analytics = scene.CreateObject("Analytics")->AddComponent<AnalyticsManager>(dir);
    analytics->LogEvent("Progress", "Level_3", 1);
    analytics->LogEvent("Feedback", "Rate", 0);

    const auto lines = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("name"), "Progress_Level_3");
    EXPECT_EQ(lines[1].at("name"), "Feedback_Rate");
    const std::regex utc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const auto& line : lines) {
        EXPECT_EQ(line.size(), 2u) << line.dump();  // the value is not sent
        EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(), utc)) << line.dump();
    }

    // A later run appends.
    analytics->LogEvent("Progress_Tutorial", "Complete", 0);
    EXPECT_EQ(ReadJsonLines(dir / "analytics.jsonl").size(), 3u);
}

TEST_F(AnalyticsManagerTest, SwitchedOffWritesNothing) {
    const auto dir = temp.path() / "off";
    auto* analytics = scene.CreateObject("Analytics")->AddComponent<AnalyticsManager>(dir, false);
    analytics->LogEvent("Progress", "Level_1", 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));

    analytics->SetEnabled(true);
    analytics->LogEvent("Progress", "Level_2", 0);
    analytics->SetEnabled(false);
    analytics->LogEvent("Progress", "Level_3", 0);
    // One line, not three: an event logged while switched off is dropped, not held back until the
    // next switch on.
    const auto lines = ReadJsonLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("name"), "Progress_Level_2");
}

TEST_F(AnalyticsManagerTest, AWriteFailureIsLoggedNotThrown) {
    // A plain file where the data directory should be.
    const auto blocked = temp.path() / "blocked";
    { std::ofstream(blocked) << "x"; }
    // The first path is an existing file, so nothing can be created beneath it. The second is
    // empty, so a file name joined to it would be relative and land in the working directory,
    // which is why that directory's entries are counted.
    const struct {
        const char* name;
        std::filesystem::path dir;
    } cases[] = {{"directory is a file", blocked}, {"no directory", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        auto* analytics = scene.CreateObject("Analytics")->AddComponent<AnalyticsManager>(c.dir);
        const auto filesBefore = std::distance(std::filesystem::directory_iterator(std::filesystem::current_path()),
                                               std::filesystem::directory_iterator());
        // The case name goes into the event name because both cases share one trace: the search
        // below then cannot take the first case's warning for the second's.
        EXPECT_NO_THROW(analytics->LogEvent("Progress", std::string("Level_") + c.name, 0));

        bool warned = false;
        for (const auto& line : ReadJsonLines(temp.path() / "trace.jsonl")) {
            warned = warned || (line.value("severity", "") == "warning" &&
                                line.value("message", "").find(c.name) != std::string::npos);
        }
        EXPECT_TRUE(warned);
        // Nothing lands in the working directory instead.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::current_path()),
                                std::filesystem::directory_iterator()),
                  filesBefore);
    }
}

}  // namespace
}  // namespace qw::test
