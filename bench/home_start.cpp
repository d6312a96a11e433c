// From an empty process to the first drawn frame of the home screen, in
// process: the game session started without a level (data, texts, the
// interface with the menus, the scenery behind them), one frame stepped,
// drawn and rasterised at 1280x720, then stopped. Goal: at most 300 ms
// (scripts/start-time with FLAGS= adds the process's own start and exit).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchHome.h"

namespace {

namespace fs = std::filesystem;

void BM_HomeFirstFrame(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "quillowa-bench-home-start";
    for (auto _ : state) {
        fs::remove_all(data);
        qw::bench::HomeRun home(data);
        if (!home.Opened()) {
            state.SkipWithError("no headless target");
            return;
        }
        home.Draw();
    }
    fs::remove_all(data);
}
BENCHMARK(BM_HomeFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
