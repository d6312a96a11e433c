// The in-game interface at 1280x720: building it from its layouts, one frame
// of the gameplay screen with every widget shown (updates, layout, and the
// triangles handed to the renderer), and a language switch with the
// gameplay screen, the results and every dialog shown: each text with a key
// set again, fitted to its box and its glyphs drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "flow/GameStateManager.h"
#include "ui/GameUIManager.h"
#include "ui/InterfaceBuilder.h"
#include "ui/TextLibrary.h"
#include "ui/UICanvas.h"
#include "ui/Widget.h"

namespace {

using namespace qw;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A scene holding the game flow and the interface, in Normal mode after Setup.
struct InterfaceScene {
    InterfaceScene() {
        Logger::SetQuiet(true);
        Scene::SetActive(&scene);
        flow = scene.CreateObject("Managers")->AddComponent<GameStateManager>();
        flow->Mode = GameMode::Normal;
        InterfaceBuilder::Build(scene, kWidth, kHeight);
        scene.Frame(1.0f / 60.0f);
        GameUIManager::Instance()->OnSetup();
    }
    ~InterfaceScene() {
        scene.Clear();
        Scene::SetActive(nullptr);
    }
    // Every widget of these screens shown, the rarely shown ones too.
    void ShowEverything(std::initializer_list<const char*> screens) {
        for (const char* name : screens) {
            Widget* screen = UICanvas::FindAny(name);
            for (Widget* w : screen->gameObject().GetComponentsInChildren<Widget>()) {
                if (w->name() != "MapPanel") {
                    w->Show(false);
                }
            }
        }
    }
    Scene scene;
    GameStateManager* flow = nullptr;
};

// The screen-space renderers in drawing order, drawn into the list as the
// render system would, without rasterising.
void Submit(Scene& scene, DrawList& list, std::vector<Renderer*>& overlay) {
    overlay.clear();
    scene.ForEachActiveComponent([&](Component& c) {
        if (auto* r = dynamic_cast<Renderer*>(&c); r != nullptr && r->visible() && r->screenSpace()) {
            overlay.push_back(r);
        }
    });
    std::sort(overlay.begin(), overlay.end(), [](const Renderer* a, const Renderer* b) {
        return std::make_pair(a->sortingOrder(), a->creationOrder()) < std::make_pair(b->sortingOrder(), b->creationOrder());
    });
    list.Clear();
    const RenderView view{Affine2{}, 1.0f, true};
    for (Renderer* r : overlay) {
        r->Prepare(view);
        if (r->Bounds()) {
            r->Draw(list, view);
        }
    }
}

void BM_BuildInterface(benchmark::State& state) {
    Logger::SetQuiet(true);
    for (auto _ : state) {
        Scene scene;
        Scene::SetActive(&scene);
        scene.CreateObject("Managers")->AddComponent<GameStateManager>();
        InterfaceBuilder::Build(scene, kWidth, kHeight);
        state.PauseTiming();
        scene.Clear();
        Scene::SetActive(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildInterface)->Unit(benchmark::kMillisecond);

void BM_GameplayFrame(benchmark::State& state) {
    auto target = RenderTarget::OpenHeadless(kWidth, kHeight, 1);
    InterfaceScene ui;
    ui.ShowEverything({"GameplayScreen"});
    DrawList list(target->renderer());
    std::vector<Renderer*> overlay;
    // Texts are fitted and their glyphs drawn once, as on any first frame.
    ui.scene.Frame(1.0f / 60.0f);
    Submit(ui.scene, list, overlay);
    for (auto _ : state) {
        ui.scene.Frame(1.0f / 60.0f);
        Submit(ui.scene, list, overlay);
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["renderers"] = static_cast<double>(overlay.size());
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_SwitchLanguage(benchmark::State& state) {
    auto target = RenderTarget::OpenHeadless(kWidth, kHeight, 1);
    InterfaceScene ui;
    // Every screen and dialog at once, so every text with a key is on screen.
    ui.ShowEverything({"GameplayScreen", "GameCompletePanel", "DialogRoot"});
    DrawList list(target->renderer());
    std::vector<Renderer*> overlay;
    constexpr std::array<const char*, 6> languages = {"German", "Arabic", "Japanese", "Russian", "Farsi", "English"};
    size_t next = 0;
    for (auto _ : state) {
        // The interface hears of the change and sets every text; the next
        // frame fits each to its box and draws its glyphs.
        TextLibrary::LoadLanguage(languages[next++ % languages.size()]);
        ui.scene.Frame(1.0f / 60.0f);
        Submit(ui.scene, list, overlay);
    }
    TextLibrary::LoadLanguage("English");
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMillisecond);

}  // namespace
