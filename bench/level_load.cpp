// A whole catalogued level of seven sections loaded as the game does it:
// decode, restore, place, renumber the save points and respawn. Level 25
// stacks 47, 85, 79, 86, 79, 87, 46; the benchmark writes busy records for
// them. Goal: one frame, 16 ms.
#include <benchmark/benchmark.h>

#include "LevelBenchSections.h"
#include "engine/DataDirectory.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/GameStateManager.h"
#include "level/LevelManager.h"
#include "persist/DataStore.h"
#include "player/PlayerManager.h"

namespace {

void BM_LoadRegularLevel25(benchmark::State& state) {
    using T = qw::LevelConnectionType;
    using qw::bench::Kind;
    const qw::bench::BenchResources resources;
    resources.Write(47, Kind::Start, T::BOTTOMLEFT, T::TOPRIGHT);
    // Section 79 appears twice in the stack of seven, so six records are enough: one start, these
    // four middles and one end. All share the same pair of connection corners.
    for (int id : {85, 79, 86, 87}) {
        resources.Write(id, Kind::Middle, T::BOTTOMLEFT, T::TOPRIGHT);
    }
    resources.Write(46, Kind::End, T::BOTTOMLEFT, T::TOPRIGHT);
    // The save directory is pointed into the benchmark's own resources before the data store is
    // created further down.
    qw::DataDirectory::Set(resources.root() / "save");

    {
        qw::Scene scene;
        qw::Scene::SetActive(&scene);
        qw::PhysicsWorld::Of(scene);
        qw::DataStore::Create();
        qw::GameObject* managers = scene.CreateObject("Managers");
        managers->AddComponent<qw::GameStateManager>();
        managers->AddComponent<qw::PlayerManager>();
        auto* levels = managers->AddComponent<qw::LevelManager>();
        levels->MaterialList = resources.materials();
        levels->LevelParent = scene.CreateObject("Level")->ref();
        levels->FragmentParent = scene.CreateObject("Fragments")->ref();

        // Nothing is cleared between passes, so from the second one on the load runs with the
        // previous level still in the scene.
        for (auto _ : state) {
            if (!levels->LoadRegularLevel(25, true)) {
                state.SkipWithError("level 25 did not load");
                break;
            }
        }
        // Counted before the level is cleared, while its objects are still there.
        state.counters["objects"] = static_cast<double>(scene.objectCount());
        levels->ClearLevel();
        scene.Clear();
        // The scene is a local of this block, so the active pointer is dropped before the block
        // ends and would leave it dangling.
        qw::Scene::SetActive(nullptr);
        qw::DataStore::Shutdown();
    }
}
BENCHMARK(BM_LoadRegularLevel25)->Unit(benchmark::kMillisecond);

}  // namespace
