// DataStore::Save() of a well-played record: 45 levels, 300 collectables and
// 400 daily challenges, written to a real data directory (synced to disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

void BM_DataStoreSave(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "qw-bench-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    qw::DataDirectory::Set(pattern);
    qw::DataStore::Create();
    FillRecord(*qw::DataStore::Instance());
    for (auto _ : state) {
        qw::DataStore::Save();
    }
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(std::filesystem::path(pattern) / "internal" / "savegame.json"));
    qw::DataStore::Shutdown();
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_DataStoreSave)->Unit(benchmark::kMillisecond);

}  // namespace
