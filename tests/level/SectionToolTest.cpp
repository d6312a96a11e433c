/*
 * Runs the sectiontool program as a separate process and judges it by its exit code and printed
 * text. The fixture gives each test a temporary directory for input and output files, and RunTool
 * passes a command line to the shell and collects the result. One test takes a section through
 * decode, encode and decode again, one feeds in broken input, and one reads the summary printed by
 * info. The tool must have been built into the directory of the test binary before these tests
 * run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SectionRecordTest.h"
#include "engine/Resources.h"
#include "level/TouchItLevelJson.h"

namespace qw {
namespace {

// An exitCode of -1 means that the pipe could not be opened or that the process did not end by a
// normal exit, for example because a signal killed it.
struct Result {
    int exitCode;
    std::string output;
};

// Runs the tool next to the test binary, stderr folded into the output.
Result RunTool(const std::string& arguments) {
    // The arguments reach the shell unquoted, so the paths in them must not hold spaces or
    // characters special to the shell.
    const std::string command = (Resources::ExecutableDir() / "sectiontool").string() + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "popen failed"};
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // pclose waits for the process and returns a wait status, not the exit code, so the macros
    // have to unpack it.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class SectionTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // in separate processes do not delete each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("qw_sectiontool_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string File(const std::string& name, const std::string& content) const {
        const auto path = (m_dir / name).string();
        // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at
        // the end of this statement, so the content is written out before a command opens the
        // path.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::filesystem::path m_dir;
};

// LZF made by hand as literal runs (control byte n-1, then n bytes), Base64
// by coreutils: nothing of ours writes this file.
TEST_F(SectionTool, DecodesAFileFromAnotherProgramAndEncodesItBack) {
    const TouchItLevel level = test::RichSection();
    const std::string json = TouchItLevelJson::Write(level);
    std::string lzf;
    // An LZF literal run holds at most 32 bytes, because control bytes from 32 up mean back
    // references. A text of 70 bytes becomes runs of 32, 32 and 6 with control bytes 31, 31 and 5.
    for (size_t at = 0; at < json.size(); at += 32) {
        const std::string run = json.substr(at, 32);
        lzf += static_cast<char>(run.size() - 1);
        lzf += run;
    }
    const std::string raw = File("raw.lzf", lzf);
    const std::string stored = (m_dir / "stored").string();
    // Padding stripped, as some senders do.
    ASSERT_EQ(std::system(("base64 -w0 " + raw + " | tr -d = > " + stored).c_str()), 0);

    const Result decoded = RunTool("decode " + stored);
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    // The output has stderr folded in, so a stray warning from the tool would make this parse fail
    // as well.
    EXPECT_EQ(TouchItLevelJson::Read(decoded.output, true), level);

    const std::string source = File("source.json", decoded.output);
    const std::string again = (m_dir / "again").string();
    ASSERT_EQ(RunTool("encode " + source + " " + again).exitCode, 0);
    const Result redecoded = RunTool("decode " + again);
    ASSERT_EQ(redecoded.exitCode, 0) << redecoded.output;
    // Sections are compared rather than stored files, since the tool may pack the same JSON
    // differently from the literal runs above.
    EXPECT_EQ(TouchItLevelJson::Read(redecoded.output, true), level);
}

TEST_F(SectionTool, BrokenInputGivesAMessageAndAFailingExit) {
    // The File calls run while this table is being built, so all inputs exist before the first
    // command starts. The junk text passes its length of 12 because a plain C string would stop at
    // the zero byte.
    const struct {
        const char* name;
        std::string command;
        const char* message;
    } cases[] = {
        {"missing file", "decode " + (m_dir / "absent").string(), "cannot open the file"},
        {"binary junk", "decode " + File("junk", std::string("\x01\xff\x00\x7f garbage", 12)), "Base64"},
        {"bad LZF", "info " + File("badlzf", "4P8B"), "LZF"},
        {"source typo", "encode " + File("typo.json", R"({"Objekts":[]})") + " " + (m_dir / "out").string(),
         "typo.json: unknown member \"Objekts\""},
        {"validate reports", "validate " + File("bad.json", R"({"Connections":[{"ConnectionType":1},{"ConnectionType":1}]})"),
         "bad.json: Connections[1]: has the same ConnectionType as Connections[0]"},
        {"no command", "", "usage"},
        {"byte order mark", "validate " + File("bom.json", "\xEF\xBB\xBF{\"Id\":1}"), "byte order mark"},
        {"unclosed array", "validate " + File("arr.json", R"({"Id":1,"Objects":[)"), "Objects: unclosed array"},
        {"unclosed object", "validate " + File("obj.json", R"({"Id":1,"Hint":{"Points":[]})"),
         "obj.json: unclosed object: the text ended before its '}'"},
        {"unclosed list of objects", "validate " + File("deep.json", R"({"Objects":[{"Id":3},)"), "unclosed array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunTool(c.command);
        EXPECT_NE(r.exitCode, 0) << r.output;
        // RunTool's own -1 would also count as a failing exit, so it takes the message to show
        // that the tool refused the input for the expected reason.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // The encode row with the misspelt member names this file as its target, and a refused source
    // must not leave an output behind.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out"));
}

TEST_F(SectionTool, InfoListsCountsConnectionsSavePointsAndBounds) {
    // Here info reads source JSON directly, with no encode step before it.
    const Result r = RunTool("info " + File("s.json", TouchItLevelJson::Write(test::RichSection())));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Objects 2, Connections 2, SavePoints 1, Spawners 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("connection TOPLEFT at (9.25, 20)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("save point 7 at (1, 2) radius 1.5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("bounds"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace qw
