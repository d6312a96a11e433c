/*
 * Runs the real game as a separate process and checks what happens to its save file: the order of
 * the system calls, two games sharing one data directory, and a write that fails. Each test seeds
 * a save containing an unknown level, so starting the game is enough to trigger a save, and the
 * missing level later tells the new save from the seeded one. The evidence comes from the exit
 * status, the output, the trace and the files left behind. The game binary and the call recorder
 * are looked up in the current directory, so the tests must be started where both lie.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "engine/Logger.h"
#include "persist/DataStore.h"
#include "persist/SaveData.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// Game runs over one data directory whose save holds a level the catalogue
// does not have, so the game's first frame purges it and saves.
class SaveProcessTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and afterwards the pattern holds the real path. Each test thus gets a directory of its own.
    void SetUp() override {
        Logger::SetQuiet(true);
        std::string pattern = (fs::temp_directory_path() / "qw-saveprocess-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = root / "data";
        Seed(10);
    }
    // The save on disk, with this many collectables found.
    void Seed(int collectables) const {
        // Writes the seed without the game. A second call replaces the first save, since opening
        // the stream truncates the file.
        DataStore record;
        record.LevelsSolved.Add("1002", 7);
        record.LevelsSolved.Add("9999", 7);  // no such level: purged, then saved
        for (int i = 0; i < collectables; ++i) {
            record.CollectablesFound.Add("1002-" + std::to_string(i), true);
        }
        record.BeforeSave();
        // An output stream does not create missing directories, so this has to come before the
        // file is opened.
        fs::create_directories(data / "internal");
        std::ofstream(data / "internal" / "savegame.json", std::ios::binary) << SaveData::ToText(record);
    }
    void TearDown() override { fs::remove_all(root); }

    // The command line passes through a shell, so the path is quoted.
    std::string Headless(const std::string& extra) const {
        return "--headless --size 320x180 --data-dir '" + data.string() + "' " + extra;
    }
    static std::vector<std::string> Lines(const fs::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // A file that cannot be opened reads as empty and gives false, so a trace can be polled before
    // the game has created it.
    static bool Contains(const fs::path& file, const std::string& text) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str().find(text) != std::string::npos;
    }

    fs::path root, data;
};

// Killing a process never loses what the kernel has accepted, so only the
// order of the calls shows that a save survives a power cut: the temporary
// file is created fresh and exclusively, written, flushed, renamed over the
// save, and then the directory is flushed.
TEST_F(SaveProcessTest, SaveFlushesTheFileBeforeTheRenameAndTheDirectoryAfter) {
    // The log lies beside the data directory, not inside it, which keeps it out of the directory
    // handed to the recorder.
    const fs::path log = root / "calls.log";
    const fs::path recorder = fs::current_path() / "save_call_recorder.so";
    ASSERT_TRUE(fs::exists(recorder));
    // LD_PRELOAD loads the recorder ahead of the C library, so it sees the game's file calls. In a
    // sanitizer build the AddressSanitizer runtime would refuse to start behind another preloaded
    // library, hence the link order option.
    const RunResult run = RunGame(Headless("--frames 5"), fs::current_path(),
                                  "QW_RECORD_DIR='" + data.string() + "' QW_RECORD_LOG='" + log.string() +
                                      "' ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" + recorder.string() +
                                      "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string dir = (data / "internal").string();
    const std::string temp = dir + "/tempsave.dat";
    const std::string save = dir + "/savegame.json";
    const auto calls = Lines(log);
    std::string order;
    // -1 stands for not open.
    int tempFd = -1, dirFd = -1;
    long written = 0;
    // A line holds the call's name and up to three fields: path, flags and descriptor for open,
    // descriptor and byte count for write, both paths and the result for rename. Fields that are
    // absent leave c at 0.
    for (const std::string& call : calls) {
        std::istringstream in(call);
        std::string what, a, b;
        long c = 0;
        in >> what >> a >> b >> c;
        if (what == "open" && a == temp) {
            const int flags = std::stoi(b);
            // O_EXCL together with O_CREAT makes the open fail if the name already exists, and
            // O_NOFOLLOW refuses a symbolic link in its place.
            EXPECT_EQ(flags & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW) << call;
            EXPECT_EQ(flags & O_TRUNC, 0) << call;
            tempFd = static_cast<int>(c);
            order += "create ";
        } else if (what == "open" && a == save) {
            // The access mode is a small number and not a set of flags, and O_RDONLY is 0, so it
            // has to be masked out and compared.
            EXPECT_EQ(std::stoi(b) & O_ACCMODE, O_RDONLY) << "the save itself is only ever read: " << call;
        } else if (what == "open" && a == dir) {
            dirFd = static_cast<int>(c);
        } else if (what == "write" && tempFd >= 0 && std::stoi(a) == tempFd) {
            written += std::stol(b);
            // A save may take several writes. A run of them counts as one step in the order, while
            // the bytes of each are added up.
            if (!order.ends_with("write ")) order += "write ";
        } else if ((what == "fsync" || what == "fdatasync") && tempFd >= 0 && std::stoi(a) == tempFd) {
            order += "flush ";
        } else if (what == "close" && tempFd >= 0 && std::stoi(a) == tempFd) {
            // The system reuses descriptor numbers. Without the reset, calls on a later file with
            // the same number would be counted as calls on the temporary file.
            tempFd = -1;
            order += "close ";
        } else if (what == "rename" && a == temp && b == save) {
            EXPECT_EQ(c, 0) << call;
            order += "rename ";
        } else if (what == "fsync" && dirFd >= 0 && std::stoi(a) == dirFd) {
            order += "flush-directory ";
        }
    }
    // The order is compared as one string, so a missing, repeated or swapped step fails. The
    // lambda that lists the calls runs only on failure.
    EXPECT_EQ(order, "create write flush close rename flush-directory ") << "calls:\n" << [&] {
        std::string all;
        for (const auto& c : calls) all += c + "\n";
        return all;
    }();
    EXPECT_EQ(static_cast<long>(fs::file_size(save)), written) << "the whole record went through the flushed file";
    const auto saved = SaveData::LoadFromFile(save);
    ASSERT_TRUE(saved);
    // The seed contained this level, so its absence shows that the renamed file is the game's own
    // save.
    EXPECT_FALSE(saved->LevelsSolved.ContainsKey("9999"));
}

// Two games on one data directory: the second plays without saving and
// says so; the save the first wrote stays whole.
TEST_F(SaveProcessTest, SecondGameOnOneDataDirectoryDoesNotSave) {
    const fs::path firstTrace = root / "first.jsonl";
    const std::string binary = (fs::current_path() / "quillowa").string();
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // The child must end in execl or _exit. If it returned from here, a second copy of the test
    // program would go on running the tests.
    if (first == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // The strings are named so that the pointers from c_str stay valid until execl. No frame
        // count is passed, so the first game keeps running until it gets the signal below.
        const std::string dataDir = data.string(), trace = firstTrace.string();
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--size", "320x180", "--data-dir", dataDir.c_str(),
                "--trace", trace.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first game has started and saved its purge.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The child starts at its own pace, so its trace is polled every 20 ms. The deadline ends the
    // wait after 30 seconds if it never saves, and the check that follows reports it.
    while (!Contains(firstTrace, "\"save_queued\"") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(Contains(firstTrace, "\"save_queued\"")) << "the first game never saved";
    // The trace event says the save is queued, not that it is on disk. The pause lets the write
    // finish before the time stamp is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const fs::path save = data / "internal" / "savegame.json";
    const auto before = fs::last_write_time(save);

    const fs::path secondTrace = root / "second.jsonl";
    // This call returns when the second game has ended, while the first still runs on the same
    // directory.
    const RunResult second = RunGame(Headless("--frames 30 --trace '" + secondTrace.string() + "'"));
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("another Quillowa is already running on " + data.string() +
                                 ": this one plays without saving"),
              std::string::npos)
        << second.output;
    EXPECT_TRUE(Contains(secondTrace, "\"saving_off\""));
    EXPECT_FALSE(Contains(secondTrace, "\"save_queued\"")) << "the second game saved";

    ASSERT_EQ(::kill(first, SIGTERM), 0);
    int status = 0;
    // Collects the child's status, which also keeps it from remaining as a zombie. A death by
    // signal would make WIFEXITED false, so only a normal exit with status 0 passes.
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game quits cleanly: " << status;
    // Read after both games have ended, so the unchanged time covers the second game's whole run
    // and the first one's shutdown.
    EXPECT_EQ(fs::last_write_time(save), before);
    const auto saved = SaveData::LoadFromFile(save);
    ASSERT_TRUE(saved) << "the save is whole";
    EXPECT_FALSE(saved->LevelsSolved.ContainsKey("9999"));
    EXPECT_TRUE(saved->LevelsSolved.ContainsKey("1002"));
}

// A file-size limit below the save: the write fails and is reported, the
// game goes on and quits normally, and the old save stays.
TEST_F(SaveProcessTest, FileSizeLimitIsAReportedErrorNotAKill) {
    Seed(3000);
    const std::string before = [&] {
        std::ifstream in(data / "internal" / "savegame.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    // The save must be larger than the limit set below. Shells count ulimit -f in blocks of 512 or
    // 1024 bytes, so 32 means 16 or 32 KiB, and 40 KiB exceeds both.
    ASSERT_GT(before.size(), 40u * 1024);
    // A write past the limit raises SIGXFSZ, which by default kills the process. Status 0
    // therefore shows the game outlived it, and "File too large" is the system's text for the
    // error the write returns instead.
    const RunResult run = RunGame(Headless("--frames 5"), fs::current_path(), "ulimit -f 32;");
    EXPECT_EQ(run.status, 0) << "the game was killed: " << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("File too large"), std::string::npos) << run.output.substr(0, 2000);
    std::ifstream in(data / "internal" / "savegame.json", std::ios::binary);
    std::stringstream after;
    after << in.rdbuf();
    // Compared inside EXPECT_TRUE, so a failure does not print two texts of more than 40 KiB.
    EXPECT_TRUE(after.str() == before) << "the old save stays";
}

}  // namespace
}  // namespace qw
