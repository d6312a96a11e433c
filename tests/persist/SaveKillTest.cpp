#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

#include "SaveFixture.h"
#include "persist/DateTime.h"

namespace qw {
namespace {

// A child process saves record after record; it is killed at a random moment
// of writing, syncing, renaming or between saves. Whatever moment it was,
// the file on disk must be a complete record: the last one the child
// reported saved, or the one it was writing.
class SaveKillTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The child inherits the trace; it must not write into it.
        Trace::Close();
        for (int i = 0; i < 45; ++i) {
            const std::string key = std::to_string(1002 + i);
            m_base.LevelsSolved.Add(key, i % 8);
            m_base.LevelsMinJumps.Add(key, 3 + i);
            m_base.LevelsMinTime.Add(key, 10.0f + 0.1f * static_cast<float>(i));
            m_base.LevelsMaxHeight.Add(key, 50.0f + static_cast<float>(i));
        }
        for (int i = 0; i < 300; ++i) {
            m_base.CollectablesFound.Add(std::to_string(1002 + i % 45) + "-" + std::to_string(i), true);
        }
        for (int i = 0; i < 400; ++i) {
            const std::string day = DateTime{2024, 1, 1}.AddDays(i).ToDateString();
            m_base.ChallengesSolved.Add(day, i % 8);
            m_base.ChallengesMaxHeight.Add(day, static_cast<float>(i) * 0.5f);
        }
    }

    // Record number n: its number in LastSelected, and a length that changes
    // from one record to the next, so a mixed file cannot pass for a whole one.
    DataStore Record(int n) const {
        DataStore r = m_base;
        r.LastSelected = n;
        r.LevelsMinTime["1002"] = static_cast<float>(n) * 0.25f;
        for (int i = 0; i < n % 5; ++i) {
            r.AchievementEarned.Add(std::to_string(n) + "-" + std::to_string(i), true);
        }
        r.BeforeSave();
        return r;
    }

    // Saves from first onwards, reporting each number once it is saved.
    [[noreturn]] void SaveForever(int first, int reportFd) const {
        for (int n = first;; ++n) {
            DataStore r = Record(n);
            if (!SaveData::Save(r)) {
                ::_exit(3);
            }
            const int32_t done = n;
            if (::write(reportFd, &done, sizeof done) != sizeof done) {
                ::_exit(4);
            }
        }
    }

    static int Kills() {
        const char* count = std::getenv("QW_SAVE_KILLS");
        return count != nullptr ? std::max(1, std::atoi(count)) : 100;
    }

    DataStore m_base;
};

TEST_F(SaveKillTest, KilledSaveLeavesTheOldOrTheNewCompleteRecord) {
    const auto file = InternalDir() / "savegame.json";
    {
        DataStore first = Record(0);
        ASSERT_TRUE(SaveData::Save(first));
    }
    // Delays around the time of one save, so kills land all through it.
    const auto started = std::chrono::steady_clock::now();
    for (int n = 1; n <= 5; ++n) {
        DataStore r = Record(n);
        ASSERT_TRUE(SaveData::Save(r));
    }
    const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - started) / 5;
    int confirmed = 5;

    const char* seedText = std::getenv("QW_SAVE_KILL_SEED");
    const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::atoll(seedText)) : std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayUs(0, std::max<long>(200, 3 * perSave.count()));

    const int kills = Kills();
    int keptOld = 0;
    int gotNew = 0;
    int tempLeft = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " seed " + std::to_string(seed));
        int report[2];
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            SaveForever(confirmed + 1, report[1]);
        }
        ::close(report[1]);
        const long delay = delayUs(random);
        const timespec wait{delay / 1000000, (delay % 1000000) * 1000};
        ::nanosleep(&wait, nullptr);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself, status " << status;
        for (int32_t done = 0; ::read(report[0], &done, sizeof done) == sizeof done;) {
            ASSERT_EQ(done, confirmed + 1);
            confirmed = done;
        }
        ::close(report[0]);

        tempLeft += std::filesystem::exists(InternalDir() / "tempsave.dat") ? 1 : 0;
        const auto loaded = SaveData::LoadFromFile(file);
        ASSERT_TRUE(loaded) << "no complete record after the kill";
        const int n = loaded->LastSelected;
        ASSERT_TRUE(n == confirmed || n == confirmed + 1) << "record " << n << " after " << confirmed;
        ASSERT_TRUE(*loaded == Record(n)) << "record " << n << " is not the one saved";
        ASSERT_EQ(ReadFile(file), SaveData::ToText(Record(n)));
        (n == confirmed ? keptOld : gotNew) += 1;
        confirmed = n;
    }
    std::cout << "[ kills    ] " << kills << " kills (seed " << seed << ", one save ~" << perSave.count()
              << " us): " << keptOld << " left the last reported record, " << gotNew
              << " the one being written; " << tempLeft << " left a temporary file\n";
}

}  // namespace
}  // namespace qw
