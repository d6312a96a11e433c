// One headless 1280x720 frame of level 7 as the game draws it (level pieces,
// outlines, the character, the aids), with and without the feathered edge
// strips that smooth shapes and lines, and with the background scenery on
// one raster thread (the whole frame's drawing work, which the frame budget
// bounds on two cores). Goal: smoothing costs at most 15 % of the frame.
// Run on two cores: taskset -c 0,1 build/bin/bench_level_frame
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Logger.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "level/TouchItLevelBackground.h"

namespace {

namespace fs = std::filesystem;

void BM_LevelFrame(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "quillowa-bench-level-frame";
    fs::remove_all(data);
    const qw::Options options = qw::Options::Parse(
        {"--headless", "--level", "7", "--date", "2025-01-01", "--seed", "0", "--data-dir", data.string()});
    qw::Logger::SetQuiet(true);
    const bool scenery = state.range(1) != 0;
    auto target = qw::RenderTarget::OpenHeadless(1280, 720, scenery ? 1 : 0);
    if (target == nullptr) {
        state.SkipWithError("no headless target");
        return;
    }
    qw::RenderSystem system(*target);
    system.SetSmoothEdges(state.range(0) != 0);
    qw::TouchItLevelBackground builder;
    if (scenery) {
        qw::LevelScenery::Connect(&builder);
    }
    qw::GameSession session;
    session.Start(options, 1280, 720);
    // The level settles and the camera arrives on the character.
    for (int i = 0; i < 90; ++i) {
        session.Step(options.EffectiveFrameTime());
    }
    for (auto _ : state) {
        system.Render(session.scene());
        target->Present();  // the software renderer rasterises here
    }
    state.counters["triangles"] = system.lastFrame().triangles;
    session.Stop();
    qw::LevelScenery::Disconnect(&builder);
    fs::remove_all(data);
}
BENCHMARK(BM_LevelFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->ArgNames({"smooth", "scenery"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
