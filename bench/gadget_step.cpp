#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_world.h>

#include "BenchRecord.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelRestore.h"
#include "objects/Magnet.h"
#include "objects/PolyCreate.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace {

using qw::TouchItObject;
using qw::Vector2;
using qw::bench::Record;

int MaterialIndex(const qw::TouchItMaterialList& materials, const std::string& name) {
    for (size_t i = 0; i < materials.Materials.size(); ++i) {
        if (materials.Materials[i]->Name == name) return static_cast<int>(i);
    }
    return 0;
}

std::vector<Vector2> Box(float w, float h) {
    std::vector<Vector2> points = qw::PolyCreate::GetSquarePoints(1.0f);
    qw::PolyCreate::scalePoints(points, {w, h});
    return points;
}

// Ten bays side by side on one floor, each with a fixed magnet whose field
// reaches the ten iron blocks dropped in the bay and a timed zone on the
// floor; every other bay has a motor-driven gear that detects a jam.
qw::TouchItLevel BuildSection(const qw::TouchItMaterialList& materials) {
    qw::TouchItLevel level;
    level.Id = 998;
    int id = 0;
    auto add = [&](TouchItObject o) {
        level.Objects.push_back(std::move(o));
        return static_cast<int>(level.Objects.size()) - 1;
    };
    add(Record(++id, MaterialIndex(materials, "Ground"), {70, -1}, Box(150, 2)));
    for (int bay = 0; bay < 10; ++bay) {
        const float x = static_cast<float>(bay) * 14.0f;
        add(Record(++id, MaterialIndex(materials, "Rock"), {x - 7, 8}, Box(1, 16)));
        const int core = add(Record(++id, MaterialIndex(materials, "MagnetCore"), {x, 7}, Box(2, 1)));
        const int field = add(Record(++id, MaterialIndex(materials, "MagnetFieldNorth"), {x, 7},
                                     qw::PolyCreate::GetCirclePoints(24, 8.5f)));
        level.Objects[static_cast<size_t>(core)].Children.push_back(field);
        for (int k = 0; k < 10; ++k) {
            add(Record(++id, MaterialIndex(materials, "MagneticIron"),
                       {x - 4.5f + static_cast<float>(k % 5) * 2.0f, 2.0f + static_cast<float>(k / 5) * 9.0f},
                       Box(0.8f, 0.8f)));
        }
        add(Record(++id, MaterialIndex(materials, "TimedZone"), {x, 1.5f}, Box(8, 3)));
        if (bay % 2 == 0) {
            TouchItObject gear = Record(++id, MaterialIndex(materials, "Gear"), {x + 4.5f, 17},
                                        qw::PolyCreate::GetStarPoints(16, 1.4f, 1.1f));
            gear.HasJoint = true;
            gear.UseMotor = true;
            gear.MotorSpeed = 45;
            gear.MotorTorque = 50;
            add(gear);
        }
    }
    return level;
}

// One frame of the game's step (0.02 s of real time at twice real speed)
// with every gadget running: the magnets' pull, the zones' counts and the
// gears' jam checks on top of the physics.
void BM_GadgetStep(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::Time::SetFixedDeltaTime(0.04f);
    qw::PhysicsLayers::LoadDefault();
    const qw::TouchItMaterialList materials = qw::TouchItMaterialList::Load();
    auto scene = std::make_unique<qw::Scene>();
    qw::Scene::SetActive(scene.get());
    qw::TouchIt::Setup();
    qw::TouchItLevel level = BuildSection(materials);
    qw::GameObject* parent = scene->CreateObject("Level");
    qw::TouchItLevelRestore::RestoreLevel(level, materials, parent, false);
    // Settle first: the step measured is the blocks held by their magnets.
    for (int i = 0; i < 200; ++i) {
        scene->Frame(0.04f);
    }
    for (auto _ : state) {
        scene->Frame(0.04f);
    }
    int pulled = 0;
    for (const TouchItObject& o : level.Objects) {
        if (const auto* magnet = o.ObjRef ? o.ObjRef->GetComponent<qw::Magnet>() : nullptr) {
            pulled += magnet->magneticCount();
        }
    }
    state.counters["pulled"] = pulled;

    state.counters["contacts"] = static_cast<double>(qw::PhysicsWorld::Of(*scene).box2d().GetContactCount());
    qw::TouchIt::ClearAll();
    scene->Clear();
    qw::Scene::SetActive(nullptr);
}
BENCHMARK(BM_GadgetStep)->Unit(benchmark::kMillisecond);

}  // namespace
