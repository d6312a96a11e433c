/*
 * Plays runs of the game binary as a child process and judges them from outside, by exit status,
 * printed text and the files a run leaves: trace, screenshot, frame stats, recording, save and
 * log. The fixture gives a test its own empty folder and builds flags that keep the game's data
 * inside it. A test usually writes an input script there, runs the game to its end, checks the
 * status, and then reads the trace, which holds one JSON object per line. Order is judged by the
 * frame numbers in those events, so the helpers that search a trace carry most of the later tests.
 * Runs within one test can share a data directory, and some tests depend on what the previous run
 * left in it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened comes back as an empty string and raises no error, so a check that
// there was any content is up to the caller.
std::string ReadFile(const fs::path& path) {
    // Binary mode keeps PNG and WAV bytes exactly as written; the trace and log are read the same
    // way.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder exists before the test body starts and is removed after it, so files a test wants to
// look at must be read inside the body. The audio tests derive from this class to get the same
// folder.
class HeadlessRunTest : public ::testing::Test {
protected:
    // Process id plus test name keeps tests apart when several test processes run at once. The
    // name of a parameterized test contains a slash, so the path can be two folders deep, which
    // create_directories handles.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quillowa-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that was killed never reached TearDown, and its id can come round again, so
        // leftovers go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT too, since that only returns from the test body.
    void TearDown() override { fs::remove_all(dir); }
    // Two calls in one test name the same data directory, which is how a later run finds the
    // settings and log of an earlier one. The result becomes part of a shell command, so `extra`
    // may hold several flags separated by spaces.
    std::string Headless(const std::string& extra) const {
        return "--headless --data-dir " + (dir / "data").string() + " " + extra;
    }
    fs::path dir;
};

// Frames count from 0, so a run of 120 frames ends with frame 119, and that is the frame the
// screenshot asks for.
TEST_F(HeadlessRunTest, SmokeRunWritesTheStateChainAndAScreenshot) {
    const fs::path trace = dir / "t.jsonl";
    const fs::path shot = dir / "s.png";
    const RunResult run =
        RunGame(Headless("--level 0 --frames 120 --size 640x360 --trace " + trace.string() + " --screenshot " + shot.string() + "@119"));
    // The status is asserted before any file is read: after a failed run the game's own output
    // explains more than a missing trace would.
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<std::string> states;
    std::istringstream lines(ReadFile(trace));
    std::string line;
    // Starts below frame 0 so that an event on the very first frame passes. Equal numbers are
    // allowed, as several events can fall on one frame.
    long lastFrame = -1;
    while (std::getline(lines, line)) {
        const auto event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.contains("frame") && event.contains("t") && event.contains("event")) << line;
        EXPECT_GE(event["frame"].get<long>(), lastFrame);
        lastFrame = event["frame"].get<long>();
        if (event["event"] == "state") {
            states.push_back(event["state"].get<std::string>());
            EXPECT_EQ(event["mode"], "Normal");
        }
    }
    // Comparing whole vectors fixes the order and the number of states, so a repeated or
    // additional state fails as well.
    EXPECT_EQ(states, (std::vector<std::string>{"Initialize", "Setup", "WaitForPlayerStart"}));

    // A PNG of the requested size: signature, then the IHDR width and height.
    const std::string png = ReadFile(shot);
    // The height field ends at byte 23, so this guards the reads below from running past the end.
    ASSERT_GT(png.size(), 24u);
    // The first signature byte is not a letter, so the comparison starts at index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores integers with the highest byte first. Each byte goes through unsigned char
    // because a plain char may be signed: 640 is 00 00 02 80, and 0x80 would turn negative and
    // spoil the upper bits, while unsigned it gives 2 * 256 + 128.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, which puts the width
    // at 16 and the height at 20.
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 360u);
}

// One row per frame played, each CPU total the sum of its threads, and a
// summary above them that agrees with the rows.
TEST_F(HeadlessRunTest, FrameStatsHoldEveryFrameAndTheirPercentiles) {
    // Reads the file in one pass: lines starting with "# " feed the summary, the first other line
    // must be the column header, and the rest are rows.
    const fs::path stats = dir / "stats.csv";
    const RunResult run = RunGame(Headless("--frames 40 --size 320x180 --frame-stats " + stats.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(ReadFile(stats));
    std::string line;
    std::map<std::string, std::vector<double>> summary;
    std::vector<std::vector<double>> rows;
    bool header = false;
    while (std::getline(lines, line)) {
        if (line.rfind("# ", 0) == 0) {
            std::istringstream words(line.substr(2));
            std::string name;
            double p50 = 0, p99 = 0, max = 0;
            // A comment line that is not a name followed by three numbers fails to extract and is
            // passed over, so other remarks may stand in the summary.
            if (words >> name >> p50 >> p99 >> max) {
                summary[name] = {p50, p99, max};
            }
        } else if (!header) {
            EXPECT_EQ(line, "frame,wall_ms,main_cpu_ms,raster_cpu_ms,cpu_ms");
            header = true;
        } else {
            std::vector<double> row;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) {
                // std::stod throws on text that is not a number, which the test framework reports
                // as a failure.
                row.push_back(std::stod(cell));
            }
            // Has to be an ASSERT, because the checks below index up to row[4].
            ASSERT_EQ(row.size(), 5u) << line;
            // The row is not stored yet, so the count of rows so far is the frame number expected
            // here: 0 for the first, 39 for the last of 40.
            EXPECT_EQ(row[0], static_cast<double>(rows.size()));
            EXPECT_GT(row[1], 0.0);
            // The tolerance covers three figures each rounded to a thousandth: 3 * 0.0005 =
            // 0.0015.
            EXPECT_NEAR(row[4], row[2] + row[3], 0.0015);
            rows.push_back(row);
        }
    }
    EXPECT_EQ(rows.size(), 40u);
    // The numbers are positions in a row, counted from the frame column at 0.
    for (const auto& [name, column] : std::map<std::string, int>{{"wall_ms", 1}, {"cpu_ms", 4}}) {
        ASSERT_EQ(summary.count(name), 1u) << name;
        double max = 0;
        for (const auto& row : rows) {
            max = std::max(max, row[column]);
        }
        // The largest value is itself one of the rows, so it must match. For the percentiles only
        // the order p50 <= p99 <= max is checked.
        EXPECT_DOUBLE_EQ(summary[name][2], max) << name;
        EXPECT_LE(summary[name][0], summary[name][1]) << name;
        EXPECT_LE(summary[name][1], summary[name][2]) << name;
    }
    // The folder "no" is never created, so the stats file cannot be opened.
    const RunResult unwritable = RunGame(Headless("--frames 2 --frame-stats " + (dir / "no" / "such.csv").string()));
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.output.find("cannot write the frame stats"), std::string::npos) << unwritable.output;
}

// Both runs get the same argument string. Its output names are relative, so the working directory
// alone decides which folder they land in.
TEST_F(HeadlessRunTest, SameInputAndSeedWriteTheSameTrace) {
    const fs::path input = dir / "push.txt";
    // A script line is a frame number, an event and its arguments; "world" marks world units, and
    // "#" starts a remark. The temporary stream is destroyed at the end of the statement, so the
    // file is closed before the game opens it.
    std::ofstream(input) << "# shove the pile\n10 down world -8 5\n20 move world 4 5\n40 up world 4 5\n";
    const std::string args = Headless("--frames 90 --size 320x180 --seed 7 --input " + input.string() +
                                      " --trace t.jsonl --screenshot end.png@89");
    for (const char* run : {"a", "b"}) {
        fs::create_directories(dir / run);
        ASSERT_EQ(RunGame(args, dir / run).status, 0);
    }
    const std::string a = ReadFile(dir / "a" / "t.jsonl");
    // Two missing traces would also compare equal, so one must be shown to have content first.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(dir / "b" / "t.jsonl"));
    // The pushed pile ends in the same place, pixel for pixel.
    EXPECT_EQ(ReadFile(dir / "a" / "end.png"), ReadFile(dir / "b" / "end.png"));
}

// Each case must end with status 2, which keeps a refused command line or script apart from a
// normal end at 0 and from a signal at -1. The message has to name the culprit as well.
TEST_F(HeadlessRunTest, BadCommandLinesAndScriptsStopWithStatusTwo) {
    const RunResult unknown = RunGame("--fly");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown flag '--fly'"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("--screenshot PATH@N"), std::string::npos) << "usage follows the error";

    const fs::path input = dir / "bad.txt";
    // The first line is valid, so the ":2:" in the expected message shows that lines are counted
    // from 1 and the right one is blamed.
    std::ofstream(input) << "0 down 10 10\n5 wiggle 3 3\n";
    const RunResult bad = RunGame(Headless("--frames 10 --input " + input.string()));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("input " + input.string() + ":2: unknown event 'wiggle'"), std::string::npos)
        << bad.output;

    // On Linux a directory can be opened for reading and fails only when read, so it must be told
    // apart from an empty script.
    const fs::path folder = dir / "folder";
    fs::create_directories(folder);
    const RunResult directory = RunGame(Headless("--frames 10 --input " + folder.string()));
    EXPECT_EQ(directory.status, 2);
    EXPECT_NE(directory.output.find("is a directory"), std::string::npos) << directory.output;

    // 3e38 still fits in a float, whose limit is about 3.4e38. The number therefore parses, and it
    // is the range check that has to refuse it.
    std::ofstream(dir / "far.txt") << "3 move world 3e38 -3e38\n";
    const RunResult far = RunGame(Headless("--frames 10 --input " + (dir / "far.txt").string()));
    EXPECT_EQ(far.status, 2);
    EXPECT_NE(far.output.find("far.txt:1: coordinates 3e38 -3e38 are outside"), std::string::npos) << far.output;

    // A day that is not in the calendar, an empty directory name, and a screenshot of frame 10 in
    // a run whose frames are 0 to 9.
    for (const char* args : {"--headless --date 2026-02-30", "--headless --data-dir ''",
                             "--headless --frames 10 --screenshot late.png@10"}) {
        SCOPED_TRACE(args);
        const RunResult refused = RunGame(args);
        EXPECT_EQ(refused.status, 2) << refused.output;
    }

    // Asking for help is not an error, so the status is 0 here although a wrong flag prints the
    // usage too.
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

// The last "language" event of a trace: the language the run played in.
std::string LastLanguage(const fs::path& trace) {
    std::ifstream in(trace);
    std::string line;
    std::string name;
    while (std::getline(in, line)) {
        const auto event = nlohmann::json::parse(line);
        // value() with a default accepts events that lack the key, where operator[] on a const
        // object would not. Later matches overwrite earlier ones, and a trace with no such event
        // gives an empty string.
        if (event.value("event", "") == "language") {
            name = event.value("name", "");
        }
    }
    return name;
}

// Three runs over one data directory: a refused name, a valid one that must be saved, and a start
// without the flag that must find it again.
TEST_F(HeadlessRunTest, LanguageFlagIsKeptInTheSettings) {
    const RunResult unknown = RunGame(Headless("--frames 1 --language Klingon"));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("--language 'Klingon' is not a known language; known: English, French"),
              std::string::npos)
        << unknown.output;
    EXPECT_NE(unknown.output.find("Croatian, Farsi"), std::string::npos) << unknown.output;

    const RunResult chosen = RunGame(Headless("--frames 2 --language Farsi --trace " + (dir / "a.jsonl").string()));
    ASSERT_EQ(chosen.status, 0) << chosen.output;
    EXPECT_EQ(LastLanguage(dir / "a.jsonl"), "Farsi");
    // Read between the two runs, so a failure shows whether the language was lost on saving or on
    // loading.
    const auto save = nlohmann::json::parse(ReadFile(dir / "data" / "internal" / "savegame.json"));
    EXPECT_EQ(save["GameSettings"]["Language"], "Farsi");

    // The next start, without the flag, comes back in the saved language.
    const RunResult again = RunGame(Headless("--frames 2 --trace " + (dir / "b.jsonl").string()));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(LastLanguage(dir / "b.jsonl"), "Farsi");
}

// A recorded solution's world-unit input reaches the slingshot as it stands,
// so the climb is the same whatever the window's size and orientation.
TEST_F(HeadlessRunTest, ARecordedSolutionPlaysTheSameInLandscapeAndPortrait) {
    // The recorded solution comes from the source tree, not from the test's folder, and is only
    // read.
    const fs::path solution = fs::path(QUILLOWA_SOURCE_DIR) / "content" / "solutions" / "level-3.txt";
    std::string frames;
    std::ifstream in(solution);
    // The empty check comes before getline, so reading stops at the first line that gave a frame
    // count.
    for (std::string line; frames.empty() && std::getline(in, line);) {
        if (const auto at = line.find("--frames "); at != std::string::npos) {
            // Skips the 9 characters of "--frames " and takes the text up to the next space. With
            // the flag at 0 in "--frames 400 --seed 0" the space is at 12, and 12 - 9 - 0 leaves
            // the 3 characters "400". If no space follows, the length is huge and substr stops at
            // the end of the line.
            frames = line.substr(at + 9, line.find(' ', at + 9) - at - 9);
        }
    }
    ASSERT_FALSE(frames.empty());
    std::vector<std::string> traces;
    for (const char* size : {"1280x720", "720x1280"}) {
        const fs::path run = dir / size;
        fs::create_directories(run);
        // Builds its flags without Headless() so that the data directory is relative: each size
        // starts with fresh data in its own folder, and the two commands differ only in --size.
        const RunResult result = RunGame("--headless --level 3 --date 2025-01-01 --seed 0 --frames " + frames +
                                             " --input " + solution.string() + " --size " + size +
                                             " --trace t.jsonl --data-dir data",
                                         run);
        ASSERT_EQ(result.status, 0) << result.output;
        // Every event but the save's file name, which names the run's own folder.
        std::string events;
        std::istringstream lines(ReadFile(run / "t.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            event.erase("path");
            // dump() writes object keys in sorted order and without spaces, which makes the texts
            // comparable and lets the search below spell out "event":"solved" exactly.
            events += event.dump() + "\n";
        }
        traces.push_back(events);
    }
    // Two runs that both failed to solve the level could have equal traces, so solving is checked
    // as well as equality.
    EXPECT_NE(traces[0].find("\"event\":\"solved\""), std::string::npos) << traces[0];
    EXPECT_EQ(traces[0], traces[1]);
}

// Information lines go to the log file in the data directory and to the
// trace; the terminal stays quiet unless asked.
TEST_F(HeadlessRunTest, InformationGoesToTheLogFileAndTheTerminalOnlyWhenVerbose) {
    // The trace name is relative, so the run must start in the test's folder for the file to be
    // found there.
    const RunResult quiet = RunGame(Headless("--frames 30 --size 320x180 --trace t.jsonl"), dir);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    // RunGame joins stderr to stdout, so this covers both streams.
    EXPECT_EQ(quiet.output, "");
    // Kept in memory because the verbose run below uses the same data directory and replaces this
    // file; the copy is compared with the .old file at the end.
    const std::string log = ReadFile(dir / "data" / "quillowa.log");
    EXPECT_NE(log.find("[info] "), std::string::npos) << log;
    EXPECT_NE(ReadFile(dir / "t.jsonl").find("\"severity\":\"info\""), std::string::npos);

    const RunResult verbose = RunGame(Headless("--frames 30 --size 320x180 --verbose"), dir);
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("[info] "), std::string::npos) << verbose.output;
    const std::string second = ReadFile(dir / "data" / "quillowa.log");
    // The first and last positions of a word differ once it occurs twice, which is what a log
    // appended to the previous run's would show.
    EXPECT_EQ(second.find("Purged"), second.rfind("Purged")) << "each run starts the log afresh:\n" << second;
    // The run before is kept beside it, not emptied.
    EXPECT_EQ(ReadFile(dir / "data" / "quillowa.log.old"), log);
}

// Without --data-dir a headless run keeps its files in a fresh directory of
// its own, never in the player's profile.
TEST_F(HeadlessRunTest, HeadlessRunWithoutADataDirectoryLeavesTheProfileAlone) {
    // SDL's per-user folder, where the real profile would be.
    const fs::path profile = dir / "profile";
    // The text is copied because the pointer from getenv need not stay valid after setenv.
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("XDG_DATA_HOME", profile.c_str(), 1);
    // No Headless() here, since the missing --data-dir is the point. The child process inherits
    // the changed environment.
    const RunResult run = RunGame("--headless --frames 30 --size 320x180", dir);
    // Put back before the first ASSERT, which could leave the function and let later tests in this
    // process run with the changed variable. Unset and empty are different states, hence the two
    // branches.
    if (before != nullptr) {
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string said = "files go to ";
    const auto at = run.output.find(said);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Takes the path from behind the phrase to the end of that line. With the phrase at 0 and 12
    // characters long, "/tmp/x" ends at a newline at 18, and 18 - 0 - 12 = 6 characters.
    const fs::path used = run.output.substr(at + said.size(), run.output.find('\n', at) - at - said.size());
    EXPECT_TRUE(fs::is_directory(used)) << used;
    EXPECT_FALSE(fs::exists(profile / "Quillowa")) << "the profile was written";
    // The game chose this folder itself, and TearDown removes only the test's own.
    fs::remove_all(used);
}

}  // namespace
}  // namespace qw

namespace qw {
namespace {

// The loudest sample of a 16-bit stereo WAV between two times, in 0..1.
float Peak(const std::string& wav, double from, double to) {
    // The size of a plain PCM header: the RIFF, format and data chunk headers with no additional
    // chunks between them.
    constexpr size_t kHeader = 44;
    constexpr double kFramesPerSecond = 44100.0;
    // A stereo frame is 2 channels of 2 bytes. Rounding to whole frames before multiplying by 4
    // keeps the offset on a sample boundary: 0.5 s is 22050 frames, so byte 44 + 88200 = 88244. A
    // negative start is raised to 0, as it could not be converted to an unsigned size.
    const size_t first = kHeader + static_cast<size_t>(std::max(0.0, from) * kFramesPerSecond) * 4;
    // Capped at the file's size, so a caller can pass a very large time to mean "to the end".
    const size_t last = std::min(wav.size(), kHeader + static_cast<size_t>(to * kFramesPerSecond) * 4);
    int peak = 0;
    // A range that starts at or after its end runs no steps, and the peak is 0, the same as for
    // silence.
    for (size_t i = first; i + 1 < last; i += 2) {
        // WAV samples store the low byte first. The bytes are made unsigned before joining, so a
        // low byte of 0x80 or more cannot spread its sign into the high one.
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(wav[i]) | (static_cast<uint8_t>(wav[i + 1]) << 8));
        // Widened to int because the lowest sample, -32768, has no positive counterpart in 16
        // bits. Divided by 32768 below, it gives exactly 1.
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return static_cast<float>(peak) / 32768.0f;
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct AudioRun {
    const char* name;
    bool musicOn;
    bool soundOn;
};

// The folder fixture is already a Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AudioOutRunTest : public HeadlessRunTest, public ::testing::WithParamInterface<AudioRun> {};

// Level 3's recorded solution breaks a pane on its first launch: the
// recording sounds there when sound is on, and stays silent when music and
// sound are off.
TEST_P(AudioOutRunTest, TheRecordingSoundsWhereTheTraceHasSounds) {
    const AudioRun& c = GetParam();
    // The switches are set through a save written before the game starts. A file stream does not
    // create folders, so they must exist first.
    fs::create_directories(dir / "data" / "internal");
    std::ofstream(dir / "data" / "internal" / "savegame.json")
        << R"({"GameSettings":{"MusicOn":)" << (c.musicOn ? "true" : "false") << R"(,"SoundOn":)"
        << (c.soundOn ? "true" : "false") << R"(,"Language":""}})";
    const fs::path solution = fs::path(QUILLOWA_SOURCE_DIR) / "content" / "solutions" / "level-3.txt";
    // The header says how to replay it: "# replay: quillowa FLAGS --input level-3.txt".
    std::string replay;
    std::istringstream header(ReadFile(solution));
    for (std::string line; std::getline(header, line) && replay.empty();) {
        const std::string prefix = "# replay: quillowa ";
        if (line.rfind(prefix, 0) == 0) {
            // Keeps just the flags between the program name and " --input", because the run below
            // passes the solution by its full path: from "# replay: quillowa --level 3 --input
            // level-3.txt" it takes "--level 3".
            replay = line.substr(prefix.size(), line.find(" --input") - prefix.size());
        }
    }
    ASSERT_FALSE(replay.empty()) << solution;
    const fs::path wav = dir / "run.wav";
    const RunResult run = RunGame(Headless(replay + " --size 320x180 --input " + solution.string() + " --trace " +
                                           (dir / "t.jsonl").string() + " --audio-out " + wav.string()));
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<double> sounds;
    std::istringstream lines(ReadFile(dir / "t.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "sound") {
            // Turns the frame into seconds at 60 frames a second, so frame 90 is 1.5 s into the
            // recording.
            sounds.push_back(event["frame"].get<double>() / 60.0);
        }
    }
    // An ASSERT, because the first sound's time is used below.
    ASSERT_FALSE(sounds.empty()) << "the pane's shatter is traced whatever the switches say";
    const std::string audio = ReadFile(wav);
    // Two seconds of sound behind the header, 44 + 352800 bytes.
    ASSERT_GT(audio.size(), 44u + 44100u * 4u * 2u) << "seconds of 44.1 kHz stereo";
    EXPECT_EQ(audio.substr(0, 4), "RIFF");
    // The game may run behind the mixer's real time on a loaded machine, never
    // ahead of it: a sound lands at or after its frame's time in the file.
    const float before = Peak(audio, 0.0, sounds.front() - 0.25);
    const float after = Peak(audio, sounds.front() - 0.15, 1e6);
    // Silence must be exactly 0, while sound need only pass a small threshold. With music on,
    // nothing can be said about the time before the shatter, so only the whole file is checked.
    if (!c.musicOn && !c.soundOn) {
        EXPECT_EQ(Peak(audio, 0.0, 1e6), 0.0f) << "silent throughout";
    } else if (!c.musicOn) {
        EXPECT_EQ(before, 0.0f) << "nothing plays before the pane breaks";
        EXPECT_GT(after, 0.01f) << "the shatter is heard";
    } else {
        EXPECT_GT(Peak(audio, 0.0, 1e6), 0.01f) << "the music plays";
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioOutRunTest,
                         ::testing::Values(AudioRun{"SoundOnly", false, true}, AudioRun{"AllOff", false, false},
                                           AudioRun{"MusicAndSound", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The trace's events of one kind, in order.
std::vector<nlohmann::json> Events(const fs::path& trace, const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto event = nlohmann::json::parse(line);
        // A trace that is missing gives an empty list, as does one without this kind, so callers
        // assert on the size where it matters.
        if (event.value("event", "") == kind) {
            out.push_back(std::move(event));
        }
    }
    return out;
}

// The frame of the first event of that kind whose field has that value; -1 if none.
long FirstFrame(const fs::path& trace, const std::string& kind, const std::string& field, const nlohmann::json& value) {
    // The result -1 for "not found" is lower than any frame. In an order check, the event that has
    // to exist therefore belongs on the greater side, or needs an assertion of its own.
    for (const auto& e : Events(trace, kind)) {
        if (e.contains(field) && e[field] == value) {
            return e["frame"].get<long>();
        }
    }
    return -1;
}

TEST_F(HeadlessRunTest, SolvingLevelZeroShowsTheResultsAndNextLoadsLevelOne) {
    const fs::path input = dir / "solve.txt";
    // The click is appended to the recorded solution, which must end in a newline for it to become
    // a line of its own. Frame 340 has to come after the results panel is up, or the click finds
    // no widget.
    std::ofstream(input) << ReadFile(fs::path(QUILLOWA_SOURCE_DIR) / "content" / "solutions" / "level-0.txt")
                         << "340 click NextButton\n";
    const fs::path trace = dir / "t.jsonl";
    const RunResult run = RunGame(Headless("--level 0 --date 2025-01-01 --seed 0 --frames 380 --input " + input.string() +
                                           " --trace " + trace.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const long results = FirstFrame(trace, "screen", "type", "GameComplete");
    ASSERT_GT(results, 0) << "the results panel never showed";
    // Subtracting 1 makes this "at or after": the panel may appear on the same frame as the state.
    EXPECT_GT(results, FirstFrame(trace, "state", "state", "ShowResults") - 1);
    const long click = FirstFrame(trace, "click", "widget", "NextButton");
    EXPECT_GT(click, results);
    // The click's action runs a frame later and loads the next level.
    const long load = FirstFrame(trace, "load", "level", 1);
    EXPECT_GT(load, click);
    EXPECT_GT(FirstFrame(trace, "state", "state", "NextLevel"), click);
    const auto screens = Events(trace, "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back()["type"], "Gameplay");
}

TEST_F(HeadlessRunTest, PauseResumeAndTheQuitQuestionAnsweredNo) {
    const fs::path input = dir / "pause.txt";
    // Opens and closes the pause screen, then raises the quit question with the back key and
    // answers it with the second button, "No".
    std::ofstream(input) << "20 click ButtonMenu\n40 click ResumeButton\n60 key back\n80 click YesNoButton2\n";
    const fs::path trace = dir / "t.jsonl";
    const RunResult run = RunGame(Headless("--level 0 --frames 110 --input " + input.string() + " --trace " + trace.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> screens;
    for (const auto& e : Events(trace, "screen")) {
        screens.push_back(e["type"]);
    }
    // The quit question does not count as a screen; it is traced as a dialog and checked
    // separately.
    EXPECT_EQ(screens, (std::vector<std::string>{"Gameplay", "Pause", "Gameplay"}));
    const auto dialogs = Events(trace, "dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["body"], "S_QUIT_CONFIRMATION");
    // Two plain strings in braces make a JSON array, so the order of the buttons is checked too.
    EXPECT_EQ(dialogs[0]["buttons"], (nlohmann::json{"Yes", "No"}));
    EXPECT_GT(dialogs[0]["frame"].get<long>(), 60 - 1);
    EXPECT_EQ(FirstFrame(trace, "state", "state", "Cleanup"), -1) << "answering no must not leave the level";
    // A click scripted for frame 80 is traced on frame 81.
    EXPECT_EQ(FirstFrame(trace, "click", "widget", "YesNoButton2"), 81);
}

TEST_F(HeadlessRunTest, ADamagedSaveIsToldInADialogThatStaysUntilAnswered) {
    // Straight into play and at the home screen: the interface's own start
    // must not close the notice the save shows on the first frame.
    for (const std::string& start : {std::string("--level 0 "), std::string()}) {
        // The first pass leaves its data behind, so the second must start again from a damaged
        // save.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "savegame.json") << "{\"broken\": ";
        const fs::path input = dir / "ok.txt";
        // Clicking a hidden widget stops the run with status 2.
        std::ofstream(input) << "30 click OkButton1\n";
        const fs::path trace = dir / "t.jsonl";
        const RunResult run = RunGame(Headless(start + "--frames 40 --input " + input.string() + " --trace " + trace.string()));
        ASSERT_EQ(run.status, 0) << start << run.output;
        // Exactly one, so the notice is neither lost nor raised twice.
        ASSERT_EQ(Events(trace, "dialog").size(), 1u) << start;
        EXPECT_EQ(FirstFrame(trace, "click", "widget", "OkButton1"), 31) << start;
    }
}

TEST_F(HeadlessRunTest, ADailyChallengeOutOfJumpsShowsTheFailedScreen) {
    // Straight up and down again, over and over, until the jumps run out.
    const fs::path input = dir / "daily.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before the game reads
        // it.
        std::ofstream out(input);
        for (int i = 0; i < 26; ++i) {
            // One drag every 100 frames, leaving time to land. The drag for i = 23 starts at 20 +
            // 2300 = 2320 and is the last to begin within the 2400 frames. Without "world" the
            // coordinates are window ones, and 160 is the middle of the 320 wide window.
            const int f = 20 + i * 100;
            out << f << " down 160 75\n" << f + 3 << " move 160 130\n" << f + 6 << " up 160 130\n";
        }
    }
    const fs::path trace = dir / "t.jsonl";
    const RunResult run = RunGame(Headless("--mode daily --date 2025-01-01 --seed 0 --frames 2400 --size 320x180 --input " +
                                           input.string() + " --trace " + trace.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const long failed = FirstFrame(trace, "state", "state", "Failed");
    ASSERT_GT(failed, 0) << "the run never failed";
    // Only once the last allowed jump has come to rest.
    const auto launches = Events(trace, "launch");
    ASSERT_FALSE(launches.empty());
    EXPECT_GT(failed, launches.back()["frame"].get<long>());
    // The state changes first and the screen follows on a later frame.
    EXPECT_GT(FirstFrame(trace, "screen", "type", "DailyChallengeFailed"), failed);
}

// This rule makes each scripted click in the other tests a check of its own: a run that ends with
// 0 found the widgets it reached visible when they were clicked.
TEST_F(HeadlessRunTest, ClickingAWidgetThatIsNotShownStopsTheRun) {
    const fs::path input = dir / "click.txt";
    std::ofstream(input) << "10 click NextButton\n";
    const RunResult run = RunGame(Headless("--level 0 --frames 30 --input " + input.string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(":1: no visible widget named 'NextButton' at frame 10"), std::string::npos) << run.output;
}

}  // namespace
TEST_F(HeadlessRunTest, WithoutALevelTheGameOpensHomeAndATilePlaysItsLevel) {
    // Home, the level select, a drag to the second page, the buttons and the
    // page bar back to the first, tile 1, then pause and leave the level.
    const fs::path input = dir / "menu.txt";
    // The drag moves 300 pixels to the left in steps, with a move on each frame, and is released
    // where it stopped. The later clicks are spaced out so that each finds its widget on screen.
    std::ofstream(input) << "10 click PlayButton\n"
                            "40 down 900 380\n41 move 800 380\n42 move 700 380\n43 move 600 380\n44 up 600 380\n"
                            "80 click NextPageButton\n110 click PreviousPageButton\n140 click PageButton1\n"
                            "170 click LevelTile1\n260 click ButtonMenu\n290 click QuitButton\n320 click YesNoButton1\n";
    const fs::path trace = dir / "t.jsonl";
    const RunResult run = RunGame(Headless("--date 2025-01-01 --seed 0 --size 1280x720 --frames 380 --input " +
                                           input.string() + " --trace " + trace.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // Nothing is played until a tile is pressed.
    EXPECT_EQ(FirstFrame(trace, "screen", "type", "Title"), 0);
    const long select = FirstFrame(trace, "screen", "type", "LevelSelect");
    EXPECT_GT(select, 10);
    std::vector<int> pages;
    for (const auto& e : Events(trace, "page")) {
        pages.push_back(e["page"]);
    }
    // Pages count from 0 but the buttons from 1: the drag goes to 1, the next button to 2, the
    // previous button back to 1, and PageButton1 to 0. LevelTile1 likewise loads level 0.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1, 0}));
    // The drag began over a tile and played nothing.
    const long tile = FirstFrame(trace, "click", "widget", "LevelTile1");
    ASSERT_GT(tile, 170);
    // A single load in the whole run rules out that the drag, which began over a tile, also
    // pressed it.
    EXPECT_EQ(Events(trace, "load").size(), 1u);
    const long load = FirstFrame(trace, "load", "level", 0);
    EXPECT_GT(load, tile);
    EXPECT_GT(FirstFrame(trace, "state", "state", "Initialize"), tile);
    EXPECT_GT(FirstFrame(trace, "screen", "type", "Gameplay"), tile);
    EXPECT_GT(FirstFrame(trace, "state", "state", "WaitForPlayerStart"), tile);
    const long pause = FirstFrame(trace, "screen", "type", "Pause");
    EXPECT_GT(pause, tile);
    // Leaving the level returns to the level select.
    const auto screens = Events(trace, "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back()["type"], "LevelSelect");
    EXPECT_GT(screens.back()["frame"].get<long>(), pause);
}

TEST_F(HeadlessRunTest, TheBackKeyAtHomeAsksToQuitAndYesEndsTheGame) {
    const fs::path input = dir / "quit.txt";
    std::ofstream(input) << "10 key back\n30 click YesNoButton1\n";
    const fs::path trace = dir / "t.jsonl";
    // Asks for far more frames than needed, so that stopping early can be told from running out.
    const RunResult run = RunGame(Headless("--frames 600 --input " + input.string() + " --trace " + trace.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dialogs = Events(trace, "dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["body"], "S_QUIT_CONFIRMATION");
    // It stopped there, long before its last frame.
    std::ifstream lines(trace);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        last = line;
    }
    ASSERT_FALSE(last.empty());
    // The last line of the trace holds its highest frame. The answer comes at 30, so an end before
    // 60 means that the click stopped the run.
    EXPECT_LT(nlohmann::json::parse(last)["frame"].get<long>(), 60);
}

TEST_F(HeadlessRunTest, TheHomeScreensModeButtonsStartTheirModes) {
    // Each button is paired with the mode name expected in the "mode" field of the load and state
    // events.
    const std::pair<const char*, const char*> cases[] = {{"DailyButton", "DailyChallenge"}, {"SandboxButton", "Sandbox"}};
    for (const auto& [button, mode] : cases) {
        SCOPED_TRACE(button);
        // Both cases share the test's folder, so the script and trace carry the button's name to
        // stay apart.
        const fs::path input = dir / (std::string(button) + ".txt");
        std::ofstream(input) << "10 click " << button << "\n";
        const fs::path trace = dir / (std::string(button) + ".jsonl");
        const RunResult run = RunGame(Headless("--date 2025-01-01 --seed 0 --frames 30 --input " + input.string() +
                                               " --trace " + trace.string()));
        ASSERT_EQ(run.status, 0) << run.output;
        const long load = FirstFrame(trace, "load", "mode", mode);
        EXPECT_GT(load, FirstFrame(trace, "click", "widget", button));
        // The new mode's first state must fall on the very frame of the load, not merely after it.
        EXPECT_EQ(FirstFrame(trace, "state", "mode", mode), load);
        EXPECT_GT(FirstFrame(trace, "screen", "type", "Gameplay"), 10);
    }
}

}  // namespace qw
