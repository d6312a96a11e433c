// The scenery behind a level: the whole background (planes, 95 mountains,
// 250 clouds, two meteor showers) built under a section, as restore does,
// with its shared textures and meshes already made by an earlier level.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "flow/BackgroundData.h"
#include "flow/DataManager.h"
#include "level/TouchItLevelBackground.h"

namespace {

void BM_RestoreBackground(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::PhysicsLayers::LoadDefault();
    qw::Scene data;
    qw::Scene::SetActive(&data);
    const qw::DataManager* manager = data.CreateObject("Managers")->AddComponent<qw::DataManager>();
    const qw::BackgroundData& placement = manager->BackgroundData();
    qw::TouchItLevelBackground scenery;
    // The first level of a run also makes the shared textures and meshes.
    scenery.CreateBackground(nullptr, {0, 0, 50}, 0.15f);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<qw::Scene>();
        qw::Scene::SetActive(scene.get());
        qw::GameObject* section = scene->CreateObject("Section");
        state.ResumeTiming();

        qw::GameObject* root = scenery.CreateBackground(section, placement.LevelOffset, placement.LevelScale);

        state.PauseTiming();
        if (root == nullptr) {
            state.SkipWithError("no background data");
            break;
        }
        state.counters["objects"] = static_cast<double>(scene->objectCount());
        scene.reset();
        qw::Scene::SetActive(&data);
        state.ResumeTiming();
    }
    qw::Scene::SetActive(nullptr);
}

BENCHMARK(BM_RestoreBackground)->Unit(benchmark::kMillisecond);

}  // namespace
