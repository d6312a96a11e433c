// A frame of the home screen at 1280x720 with the recorded drawings
// sketching themselves behind it, against the same frame with them stopped:
// the game's step alone and with the frame drawn and rasterised, averaged over whole
// recordings (the frames that finish a stroke's shape included). Goal: the
// drawings add at most 0.2 ms to a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchHome.h"
#include "ui/MenuDrawingDemo.h"

namespace {

namespace fs = std::filesystem;

void BM_HomeFrame(benchmark::State& state) {
    const bool drawings = state.range(0) != 0;
    const bool render = state.range(1) != 0;
    const fs::path data = fs::temp_directory_path() / "quillowa-bench-menu-demo";
    fs::remove_all(data);
    {
        qw::bench::HomeRun home(data);
        if (!home.Opened()) {
            state.SkipWithError("no headless target");
            return;
        }
        if (!drawings) {
            qw::MenuDrawingDemo::Instance()->Hide();
        }
        for (auto _ : state) {
            home.Step();
            if (render) {
                home.Draw();
            }
        }
    }
    fs::remove_all(data);
}
// 1200 frames: twenty seconds of the menu, several recordings.
// Arguments: drawings off or on, the game's step alone or the frame drawn too.
BENCHMARK(BM_HomeFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(1200)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
