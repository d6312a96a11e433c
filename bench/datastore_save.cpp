// DataStore::Save() of a well-played record: 45 levels, 300 collectables and
// 400 daily challenges, in a real data directory (synced to disk); and the
// purge of a save full of levels that are gone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "persist/DataStore.h"
#include "persist/DateTime.h"

namespace {

void FillRecord(qw::DataStore& store) {
    for (int i = 0; i < 45; ++i) {
        const std::string key = std::to_string(1002 + i);
        store.LevelsSolved[key] = 7;
        store.LevelsMinJumps[key] = 3 + i % 5;
        store.LevelsMinTime[key] = 12.3f + 0.7f * static_cast<float>(i);
        store.LevelsMaxHeight[key] = 80.5f + 3.1f * static_cast<float>(i);
    }
    for (int i = 0; i < 300; ++i) {
        store.CollectablesFound[std::to_string(1002 + i % 45) + "-" + std::to_string(100 + i)] = true;
    }
    const qw::DateTime first{2024, 1, 1};
    for (int i = 0; i < 400; ++i) {
        const std::string day = first.AddDays(i).ToDateString();
        store.ChallengesSolved[day] = 1 + i % 7;
        store.ChallengesMaxHeight[day] = 40.25f + static_cast<float>(i % 90);
    }
}

// A data directory of its own with the well-played record live in it.
class SavedGame {
public:
    SavedGame() {
        qw::Logger::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "qw-bench-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_dir = pattern;
            qw::DataDirectory::Set(m_dir);
            qw::DataStore::Create();
            FillRecord(*qw::DataStore::Instance());
        }
    }
    ~SavedGame() {
        qw::DataStore::Shutdown();
        if (!m_dir.empty()) {
            std::filesystem::remove_all(m_dir);
        }
    }
    bool Ready() const { return !m_dir.empty(); }
    double FileBytes() const {
        return static_cast<double>(std::filesystem::file_size(m_dir / "internal" / "savegame.json"));
    }

private:
    std::filesystem::path m_dir;
};

// What a frame that saves pays: the copy of the record and the hand-over to
// the writer thread (the files are written behind, one save a frame).
void BM_DataStoreSave(benchmark::State& state) {
    SavedGame game;
    if (!game.Ready()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    for (auto _ : state) {
        qw::DataStore::Save();
        state.PauseTiming();
        qw::DataStore::Flush();
        state.ResumeTiming();
    }
    state.counters["bytes"] = game.FileBytes();
}
BENCHMARK(BM_DataStoreSave)->Unit(benchmark::kMillisecond);

// The whole save as the writer does it: copy, write, flush, rename, flush
// the directory.
void BM_DataStoreSaveToDisk(benchmark::State& state) {
    SavedGame game;
    if (!game.Ready()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    for (auto _ : state) {
        qw::DataStore::Save();
        qw::DataStore::Flush();
    }
    state.counters["bytes"] = game.FileBytes();
}
BENCHMARK(BM_DataStoreSaveToDisk)->Unit(benchmark::kMillisecond);

// The start-up purge of a save holding this many keys of levels the
// catalogue no longer has.
void BM_PurgeStaleKeys(benchmark::State& state) {
    const auto stale = static_cast<int>(state.range(0));
    const std::unordered_set<std::string> catalogue{"1002", "1003"};
    for (auto _ : state) {
        state.PauseTiming();
        qw::SerializableDictionaryStringInt solved;
        for (int i = 0; i < stale; ++i) {
            solved.Add("gone-" + std::to_string(i), 7);
        }
        solved.Add("1002", 7);
        state.ResumeTiming();
        benchmark::DoNotOptimize(qw::DataStore::purgeKeys(solved, catalogue));
    }
}
BENCHMARK(BM_PurgeStaleKeys)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
