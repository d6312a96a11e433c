// Choosing today's sections from a pool of 60: every record of the pool is
// read and decoded, nothing is restored. Goal: 30 ms.
#include <benchmark/benchmark.h>

#include "LevelBenchSections.h"
#include "engine/Random.h"
#include "level/LevelManager.h"

namespace {

// Writes the pool to disk once through BenchResources, then times
// LevelManager::CreateRandomLevelList on it. The folder object outlives the loop because the
// records are read from it during each pass.
void BM_CreateRandomLevelList(benchmark::State& state) {
    using T = qw::LevelConnectionType;
    using qw::bench::Kind;
    const qw::bench::BenchResources resources;
    qw::LevelMetadataList pool;
    const struct {
        Kind kind;
        T bottom, top;
    } kinds[] = {{Kind::Start, T::BOTTOMLEFT, T::TOPRIGHT}, {Kind::End, T::BOTTOMLEFT, T::TOPRIGHT},
                 {Kind::Middle, T::BOTTOMLEFT, T::TOPRIGHT}, {Kind::Middle, T::BOTTOMRIGHT, T::TOPLEFT},
                 {Kind::Middle, T::BOTTOMLEFT, T::TOPLEFT},  {Kind::Middle, T::BOTTOMRIGHT, T::TOPRIGHT}};
    // Six kinds in turn over 60 records give 10 starts, 10 ends and 40 middles, the middles
    // covering all four left and right pairings, with ids 200 to 259.
    for (int i = 0; i < 60; ++i) {
        const auto& k = kinds[i % 6];
        const int id = 200 + i;
        resources.Write(id, k.kind, k.bottom, k.top);
        pool.Ids.push_back(id);
    }
    size_t length = 0;
    for (auto _ : state) {
        // Seeded again on each pass, so each one draws from the same random sequence.
        qw::Random::InitState(2027 * 365 + 60);
        const std::vector<int> ids = qw::LevelManager::CreateRandomLevelList(pool, 5);
        length = ids.size();
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["sections"] = static_cast<double>(length);
}
BENCHMARK(BM_CreateRandomLevelList)->Unit(benchmark::kMillisecond);

}  // namespace
