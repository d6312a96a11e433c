// Breakage speed on a 24-vertex concave glass outline: a whole shatter into
// its pieces (template mapping, clipping, meshes, bodies and colliders) and
// a chip cut out of its rim.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItChip.h"
#include "objects/TouchItMaterialList.h"

namespace {

// The shared stage for both benchmarks: a weightless scene, the glass material, and two parent
// objects that collect panes and pieces so that Clear can find them again.
struct Bench {
    Bench() {
        qw::Logger::SetQuiet(true);
        qw::Time::Reset();
        qw::PhysicsLayers::LoadDefault();
        qw::PhysicsWorld::Of(scene).SetGravity({0.0f, 0.0f});
        // A fixed seed gives each Bench the same random sequence at its start, so runs can be
        // compared.
        qw::Random::InitState(99);
        qw::PolyShatter::Init();
        materials = qw::TouchItMaterialList::Load();
        // The glass pointer stays null if no material bears this name, and MakeTarget dereferences
        // it, so the list must contain one.
        for (const auto& m : materials.Materials) {
            if (m->Name == "Glass") {
                glass = m;
            }
        }
        fragments = scene.CreateObject("Fragments");
        level = scene.CreateObject("Level");
        qw::TouchIt::s_fragmentParent = fragments->ref();
        qw::PolyShatter::s_levelParent = level->ref();
        // Twelve tips: a 24-vertex concave star about 6 units across.
        outline = qw::PolyCreate::GetStarPoints(24, 3.0f, 1.8f);
    }
    // The scene is emptied first; the static references are then reset, since they outlive this
    // object and would otherwise still refer to its parents.
    ~Bench() {
        scene.Clear();
        qw::TouchIt::s_fragmentParent.reset();
        qw::PolyShatter::s_levelParent.reset();
    }

    // Builds a pane under the level parent. Body, outline mesh and material are all in place
    // before Init runs. The scene owns the pane, so the returned reference holds only until Clear
    // destroys it.
    qw::TouchIt& MakeTarget() {
        qw::GameObject* o = scene.CreateObject("pane", level);
        o->SetLayer(qw::PhysicsLayers::NameToLayer("Object"));
        o->AddComponent<qw::Rigidbody>();
        qw::PolyCreate::CreatePolyMesh(*o, outline, *glass);
        auto* ti = o->AddComponent<qw::TouchIt>();
        ti->Material = glass;
        ti->Init();
        return *ti;
    }
    // Outside a frame destruction is immediate. A step afterwards empties
    // Box2D's move buffer as play does every step; left to grow, removing a
    // shape scans it and the figures would measure that instead.
    void Clear() {
        // Walks a copy of the child list, because destroying a child at once changes the list
        // being read.
        for (qw::GameObject* child : std::vector<qw::GameObject*>(fragments->transform().children())) {
            scene.Destroy(child);
        }
        for (qw::GameObject* child : std::vector<qw::GameObject*>(level->transform().children())) {
            scene.Destroy(child);
        }
        Step();
    }
    void Step() { qw::PhysicsWorld::Of(scene).FixedStep(0.02f); }

    qw::Scene scene;
    qw::TouchItMaterialList materials;
    std::shared_ptr<const qw::TouchItMaterial> glass;
    qw::GameObject* fragments = nullptr;
    qw::GameObject* level = nullptr;
    std::vector<qw::Vector2> outline;
};

void BM_ShatterConcave24(benchmark::State& state) {
    Bench b;
    const bool even = state.range(0) != 0;
    // One pane serves every pass: Shatter is given the same object again and again, and only the
    // pieces it leaves under the fragment parent are removed in between.
    qw::TouchIt& target = b.MakeTarget();
    size_t pieces = 0;
    for (auto _ : state) {
        const auto made = qw::PolyShatter::Shatter(target.gameObject(), {0.7f, 0.4f}, b.fragments, even);
        pieces = made.size();
        // Removing the pieces and stepping the world happen off the clock, so the figure covers
        // the shatter alone.
        state.PauseTiming();
        for (qw::GameObject* child : std::vector<qw::GameObject*>(b.fragments->transform().children())) {
            b.scene.Destroy(child);
        }
        b.Step();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    b.Clear();
}
BENCHMARK(BM_ShatterConcave24)->Arg(1)->Arg(0)->ArgName("even")->Unit(benchmark::kMicrosecond);

void BM_ChipConcave24(benchmark::State& state) {
    Bench b;
    // Created without a parent, so Clear, which empties only the two parents, leaves it in place
    // for all passes.
    qw::GameObject* projectile = b.scene.CreateObject("projectile");
    projectile->transform().SetPosition(qw::Vector2(3.0f, 0.0f));
    const std::vector<qw::Vector2> shape = qw::PolyCreate::GetCirclePoints(12, 0.6f);
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every pass cuts a new pane, so none starts from an outline that was already chipped.
        // Building it and the step after it are not timed.
        qw::TouchIt& target = b.MakeTarget();
        b.Step();
        state.ResumeTiming();
        // The cut is centred three units from the pane's origin, at the star's outer radius. With
        // a radius of 0.6 the cutting circle spans x from 2.4 to 3.6 and so crosses the rim.
        const auto made = qw::PolyShatter::Chip(target, nullptr, shape, projectile->transform(), 1.0f, {3.0f, 0.0f},
                                                b.level, b.fragments, false);
        pieces = made.size();
        state.PauseTiming();
        b.Clear();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_ChipConcave24)->Unit(benchmark::kMicrosecond);

}  // namespace
