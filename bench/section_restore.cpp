/*
 * Times RestoreLevel as it turns a stored section into scene objects. BuildSection makes one fixed
 * record of 400 objects; BM_RestoreSection then gives each pass its own copy of that record and a
 * new scene, so no restore builds on the one before. The scene is made active and asked for its
 * physics world before the restore, and is deactivated before it is destroyed. Making and
 * destroying the scene happen with the clock paused.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRecord.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelRestore.h"
#include "objects/PolyCreate.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace {

using qw::TouchItObject;
using qw::Vector2;
using qw::bench::Record;

// 400 objects on a 20 x 20 grid: slabs, crates, glass, concave stars and
// chains of parts; 30 hinges and 10 sliders join 40 of them to their
// left-hand neighbour, and every fifth crate carries a merged child.
qw::TouchItLevel BuildSection() {
    qw::TouchItLevel level;
    level.Id = 999;
    const auto box = [](float w, float h) {
        std::vector<Vector2> points = qw::PolyCreate::GetSquarePoints(1.0f);
        qw::PolyCreate::scalePoints(points, {w, h});
        return points;
    };
    const std::vector<Vector2> star = qw::PolyCreate::GetStarPoints(16, 1.2f, 0.6f);
    const std::vector<Vector2> disc = qw::PolyCreate::GetCirclePoints(12, 0.8f);
    int joints = 0;
    for (int i = 0; i < 400; ++i) {
        // Row by row, 4 units apart: i = 45 is column 5, row 2, at (20, 8).
        const Vector2 at(static_cast<float>(i % 20) * 4.0f, static_cast<float>(i / 20) * 4.0f);
        TouchItObject o;
        switch (i % 5) {
            case 0: o = Record(i + 1, 1, at, box(3.5f, 1.0f)); break;   // rock slab
            case 1: o = Record(i + 1, 2, at, box(1.5f, 1.5f)); break;   // wooden crate
            case 2: o = Record(i + 1, 4, at, box(2.5f, 0.3f)); break;   // glass pane
            case 3: o = Record(i + 1, 3, at, star); break;              // concave stone star
            default: o = Record(i + 1, 19, at, disc); break;            // chain part
        }
        // Takes i = 4, 14, ... 394, forty chain parts. Their column is 4 or 14, so i - 1 is the
        // star beside them in the same row, not the end of the row above.
        if (i % 10 == 4 && joints < 40) {
            o.HasJoint = true;
            // Tested before the increment, so joints 3, 7, ... 39 become the 10 sliders.
            o.IsSlider = joints % 4 == 3;
            o.JointObject = i - 1;
            o.GearOffset = Vector2(0, 0.5f);
            o.UseMotor = true;
            o.MotorSpeed = 30;
            o.MotorTorque = 200;
            ++joints;
        }
        level.Objects.push_back(std::move(o));
    }
    // The step of 25 keeps i % 5 at 1, so i = 1, 26, ... 376 are all crates: 16 of the 80.
    for (int i = 1; i + 1 < 400; i += 25) {
        level.Objects[static_cast<size_t>(i)].Children.push_back(i + 1);
    }
    return level;
}

void BM_RestoreSection(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::PhysicsLayers::LoadDefault();
    const qw::TouchItMaterialList materials = qw::TouchItMaterialList::Load();
    const qw::TouchItLevel authored = BuildSection();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<qw::Scene>();
        qw::Scene::SetActive(scene.get());
        qw::PhysicsWorld::Of(*scene);
        qw::GameObject* parent = scene->CreateObject("Section");
        // A copy for each pass, so that what the restore leaves in it, such as the ObjRef read
        // below, is not there when the next pass begins.
        qw::TouchItLevel level = authored;
        state.ResumeTiming();

        qw::TouchItLevelRestore::RestoreLevel(level, materials, parent, false);

        state.PauseTiming();
        benchmark::DoNotOptimize(level.Objects.back().ObjRef.get());
        qw::Scene::SetActive(nullptr);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(authored.Objects.size());
}

BENCHMARK(BM_RestoreSection)->Unit(benchmark::kMillisecond);

}  // namespace
