// The menu at 1280x720: building the interface with the home and level
// select screens, filling a level page (its 15 tiles set, then the frame
// that fits their texts and places them), turning between two pages, and a
// frame of the level pages following a drag (the carousel moved, then the
// interface laid out again).
#include <benchmark/benchmark.h>

#include "engine/Logger.h"
#include "engine/input/Input.h"
#include "engine/Scene.h"
#include "flow/GameStateManager.h"
#include "ui/InterfaceBuilder.h"
#include "ui/MenuUIManager.h"
#include "ui/SwipePanel.h"
#include "ui/Widget.h"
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

void BM_CarouselDragFrame(benchmark::State& state) {
    MenuScene menu;
    MenuUIManager* ui = MenuUIManager::Instance();
    ui->ShowLevelSelect();
    for (int i = 0; i < 30; ++i) {
        Input::BeginFrame();
        menu.scene.Frame(1.0f / 60.0f);
    }
    const Rect& r = ui->LevelPagePanel->gameObject().GetComponent<Widget>()->ScreenRect();
    const Vector2 start{r.x + r.width / 2, r.y + r.height / 2};
    Input::Feed({PointerEvent::Type::Down, 0, start});
    Input::BeginFrame();
    menu.scene.Frame(1.0f / 60.0f);
    float dx = 0.0f;
    for (auto _ : state) {
        // To and fro within a page's width, both neighbours in view in turn.
        dx = dx >= 300.0f ? -300.0f : dx + 7.0f;
        Input::Feed({PointerEvent::Type::Move, 0, {start.x + dx, start.y}});
        Input::BeginFrame();
        menu.scene.Frame(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ui->LevelPagePanel->ScrollPosition());
    Input::Reset();
}
BENCHMARK(BM_CarouselDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
