// The menu at 1280x720: building the interface with the home and level
// select screens, and filling a level page (its 15 tiles set, then the
// frame that fits their texts and places them), turning between two pages.
#include <benchmark/benchmark.h>

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "flow/GameStateManager.h"
#include "ui/InterfaceBuilder.h"
#include "ui/MenuUIManager.h"
#include "ui/TextLibrary.h"

namespace {

using namespace qw;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct MenuScene {
    MenuScene() {
        Logger::SetQuiet(true);
        TextLibrary::LoadLanguage("English");
        Scene::SetActive(&scene);
        scene.CreateObject("Managers")->AddComponent<GameStateManager>();
        InterfaceBuilder::Build(scene, kWidth, kHeight, true);
        scene.Frame(1.0f / 60.0f);
    }
    ~MenuScene() {
        scene.Clear();
        Scene::SetActive(nullptr);
    }
    Scene scene;
};

void BM_BuildMenuInterface(benchmark::State& state) {
    for (auto _ : state) {
        MenuScene menu;
        benchmark::DoNotOptimize(MenuUIManager::Instance());
        state.PauseTiming();
        menu.scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMenuInterface)->Unit(benchmark::kMillisecond);

void BM_FillLevelPage(benchmark::State& state) {
    MenuScene menu;
    MenuUIManager* ui = MenuUIManager::Instance();
    ui->ShowLevelSelect();
    for (int i = 0; i < 30; ++i) {
        menu.scene.Frame(1.0f / 60.0f);
    }
    int page = 0;
    for (auto _ : state) {
        page = 1 - page;
        ui->updateLevelPanel(page);
        menu.scene.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FillLevelPage)->Unit(benchmark::kMicrosecond);

}  // namespace
