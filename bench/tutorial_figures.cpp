// The tutorial hands' frames: making them as a level with one loads (each is
// painted when first shown) and painting one frame of each gesture.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/render/Texture.h"
#include "flow/GameplayData.h"
#include "fx/FigureAnimator.h"

namespace {

const qw::GameplayData::FigureTemplate& Hand(int index) {
    static const qw::GameplayData data = [] {
        const nlohmann::json json = qw::DataReader::LoadResource("data/gameplay.json");
        qw::DataReader reader(json, "data/gameplay.json");
        return qw::GameplayData::FromData(reader);
    }();
    return data.AnimationTemplates[static_cast<size_t>(index)];
}

void BM_TutorialHandLoad(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    const auto& figure = Hand(static_cast<int>(state.range(0)));
    state.SetLabel(figure.Name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qw::FigureAnimator::DrawFrames(figure));
    }
}
BENCHMARK(BM_TutorialHandLoad)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The frame halfway through the gesture, the band or the ring at its largest.
void BM_TutorialHandFramePaint(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    const auto& figure = Hand(static_cast<int>(state.range(0)));
    state.SetLabel(figure.Name);
    for (auto _ : state) {
        state.PauseTiming();
        const auto frames = qw::FigureAnimator::DrawFrames(figure);
        state.ResumeTiming();
        benchmark::DoNotOptimize(frames[frames.size() / 2]->pixels().data());
    }
}
BENCHMARK(BM_TutorialHandFramePaint)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
