// A frame of a hint being shown: the next point drawn when due and every
// segment of the sketch recoloured, on a 200-point hint played in a loop.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "input/TouchDrawPhysics.h"
#include "level/TouchItLevel.h"
#include "objects/TouchItMaterialList.h"
#include "ui/HintManager.h"

namespace {

// Builds a hint in memory, hands it to HintManager::ShowHint and times the manager's Update alone.
// The material and the parent object are set before the hint is shown.
void BM_HintFrame(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::PhysicsLayers::LoadDefault();
    qw::Scene scene;
    const qw::TouchItMaterialList materials = qw::TouchItMaterialList::Load();
    qw::GameObject* managers = scene.CreateObject("Managers");
    auto* draw = managers->AddComponent<qw::TouchDrawPhysics>();
    draw->HintMaterial = materials.HintMaterial;
    auto* hints = managers->AddComponent<qw::HintManager>();
    hints->HintParent = scene.CreateObject("Hints")->ref();
    qw::TouchItLevel section;
    for (int i = 0; i < 200; ++i) {
        // Four strokes of 50 points: 0, 50, 100 and 150 start one, and 49, 99, 149 and 199 end
        // one.
        const auto type = i % 50 == 0 ? qw::HintPointType::Start
                                      : (i % 50 == 49 ? qw::HintPointType::End : qw::HintPointType::Point);
        // Points are 1/30 s apart and frames 1/60 s, so one falls due about every second frame,
        // the last at 199/30, about 6.6 s.
        section.Hint.Points.push_back({{static_cast<float>(i % 50) * 0.8f, static_cast<float>(i / 50) * 5.0f},
                                       static_cast<float>(i) / 30.0f, type});
    }
    hints->ShowHint(section);
    for (auto _ : state) {
        state.PauseTiming();
        // No scene frame runs here, so the clock is moved on by hand, outside the timing.
        qw::Time::BeginFrame(1.0f / 60.0f);
        state.ResumeTiming();
        hints->Update();
    }
    hints->ClearHint();
    scene.Clear();
}
BENCHMARK(BM_HintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
