/*
 * Pins down how the command line becomes an Options value, and which command lines are refused
 * with UsageError. The tests hand argument lists straight to Options::Parse, so no game or window
 * is started and no test depends on another. Accepted lists are checked field by field, and values
 * just inside a limit are paired with refused ones just outside it. Some rules concern several
 * flags together and must hold in whatever order the flags come.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace qw {
namespace {

TEST(OptionsTest, ReadsEveryFlag) {
    // The values sit at edges on purpose: the seed is negative, and with 120 frames the
    // screenshots at 0 and 119 are the first and last that can be taken.
    const Options o = Options::Parse({"--headless", "--frame-time", "0.02", "--frames", "120", "--input", "in.txt",
                                      "--screenshot", "a.png@0", "--screenshot", "dir@x/b.png@119", "--trace",
                                      "t.jsonl", "--seed", "-7", "--date", "2027-03-01", "--data-dir", "/tmp/q",
                                      "--size", "800x600", "--section", "910", "--language", "Farsi",
                                      "--frame-stats", "f.csv", "--raster-threads", "3"});
    EXPECT_TRUE(o.headless);
    // An explicit frame time takes precedence over the headless default of 1/60.
    EXPECT_FLOAT_EQ(o.EffectiveFrameTime(), 0.02f);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].path, "dir@x/b.png");  // the last @ separates the frame
    EXPECT_EQ(o.screenshots[1].frame, 119);
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.date, "2027-03-01");
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.section, 910);
    EXPECT_EQ(o.language, "Farsi");
    EXPECT_EQ(o.frameStatsFile, "f.csv");
    EXPECT_EQ(o.rasterThreads, 3);
}

// Without --headless and without --frame-time the effective frame time is 0, so the fixed step
// comes from the headless flag alone.
TEST(OptionsTest, HeadlessDefaultsToSixtyFramesASecond) {
    EXPECT_FLOAT_EQ(Options::Parse({"--headless"}).EffectiveFrameTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Options::Parse({}).EffectiveFrameTime(), 0.0f);
}

TEST(OptionsTest, RefusesWhatItDoesNotUnderstand) {
    // A number must use up its whole argument, so "12x" and "9a" fail, and language names are
    // matched with their case, so "english" fails. The last row gives --screenshot before
    // --frames: the two can be compared only once all arguments are read.
    const std::vector<std::vector<std::string>> bad = {
        {"--fly"},           {"--frames"},          {"--frames", "-1"},     {"--frames", "12x"},
        {"--frame-time", "0"}, {"--screenshot", "a.png"}, {"--screenshot", "a.png@-3"}, {"--date", "2027-13-01"},
        {"--date", "1/3/2027"}, {"--size", "800"},    {"--size", "10x10"},   {"--seed", "lots"},
        {"--section"},       {"--section", "-2"},   {"--section", "9a"},
        {"--language"},      {"--language", "Klingon"}, {"--language", "english"},
        // Days that are not on the calendar.
        {"--date", "2026-02-30"}, {"--date", "2026-02-29"}, {"--date", "2027-04-31"}, {"--date", "2027-00-10"},
        {"--date", "2027-01-00"},
        // An empty directory or file would quietly mean the real profile or nothing.
        {"--data-dir", ""}, {"--input", ""},
        {"--raster-threads", "0"}, {"--raster-threads", "all"},
        // A frame after the last one would never be taken.
        {"--frames", "10", "--screenshot", "a.png@10"}, {"--screenshot", "a.png@600", "--frames", "600"},
    };
    for (const auto& args : bad) {
        // Some lists hold only a flag with its value missing, so the second entry is printed only
        // if there is one.
        EXPECT_THROW(Options::Parse(args), UsageError) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
    // The accepted neighbours of refused values: 2028 is a leap year, unlike 2026, and frame 9 is
    // the last of ten.
    EXPECT_EQ(Options::Parse({"--date", "2028-02-29"}).date, "2028-02-29");
    EXPECT_EQ(Options::Parse({"--frames", "10", "--screenshot", "a.png@9"}).screenshots.size(), 1u);
    EXPECT_TRUE(Options::Parse({"--verbose"}).verbose);
}

TEST(OptionsTest, WhatToPlay) {
    // An empty optional means the flag was not given, which differs from level or section 0. One
    // row puts --section before --mode to show that their order does not matter.
    const struct {
        std::vector<std::string> args;
        GameMode mode;
        std::optional<int> level, section;
    } cases[] = {
        {{}, GameMode::Normal, std::nullopt, std::nullopt},
        {{"--level", "6"}, GameMode::Normal, 6, std::nullopt},
        {{"--mode", "normal", "--level", "44"}, GameMode::Normal, 44, std::nullopt},
        {{"--mode", "daily"}, GameMode::DailyChallenge, std::nullopt, std::nullopt},
        {{"--mode", "sandbox", "--section", "44"}, GameMode::Sandbox, std::nullopt, 44},
        {{"--section", "910", "--mode", "debug"}, GameMode::Debug, std::nullopt, 910},
        // A section alone is the restore-only view, not a level.
        {{"--section", "910"}, GameMode::Normal, std::nullopt, 910},
    };
    for (const auto& c : cases) {
        const Options o = Options::Parse(c.args);
        EXPECT_EQ(o.PlayMode(), c.mode) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.level, c.level) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.section, c.section) << ::testing::PrintToString(c.args);
    }
    // Level 45 is refused while 44 is accepted above. Sandbox and debug need a section, the daily
    // mode takes neither level nor section, and a level and a section exclude each other.
    const std::vector<std::vector<std::string>> bad = {
        {"--level", "45"},  {"--level", "-1"},        {"--mode", "hard"},  {"--mode", "sandbox"},
        {"--mode", "debug"}, {"--mode", "daily", "--level", "3"}, {"--mode", "daily", "--section", "4"},
        {"--section", "4", "--level", "3"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(Options::Parse(args), UsageError) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace qw
