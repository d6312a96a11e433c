/*
 * Times one trajectory preview: computing 200 path points and then searching them for a contact.
 * Add fills a scene with solid rock and trigger areas, using materials that Named looks up, and
 * the world is stepped once before the prediction is set up on it. The scene stays as it is during
 * the loop, so each pass asks the same question of the same world.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "objects/PolyCreate.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"
#include "objects/TrajectoryPrediction.h"

namespace {

using qw::Vector2;

// Gives the first material with this name, or the first in the list when none matches. The list
// must not be empty, since front() needs an element.
std::shared_ptr<const qw::TouchItMaterial> Named(const qw::TouchItMaterialList& list, const std::string& name) {
    for (const auto& m : list.Materials) {
        if (m->Name == name) return m;
    }
    return list.Materials.front();
}

// The corners lie half a size either side of the origin, so the position is the middle of the
// shape: the floor at (15, -1), sized 34 x 2, has its top at y = 0. The material is set before
// Init, and the collider is touched only after it.
void Add(qw::Scene& scene, const std::shared_ptr<const qw::TouchItMaterial>& material, Vector2 at, Vector2 size,
         float rotation, bool trigger) {
    qw::GameObject* o = scene.CreateObject(material->Name);
    o->SetLayer(qw::PhysicsLayers::NameToLayer(trigger ? "Trigger" : "Object"));
    o->transform().SetPosition(at);
    o->transform().SetRotation(rotation);
    const float w = size.x / 2, h = size.y / 2;
    qw::PolyCreate::CreatePolyMesh(*o, {{-w, -h}, {w, -h}, {w, h}, {-w, h}}, *material);
    auto* ti = o->AddComponent<qw::TouchIt>();
    ti->Material = material;
    ti->Init();
    if (trigger) {
        ti->Collider->SetIsTrigger(true);
    }
}

// A 30 x 60 section: walls, ledges and 30 trigger areas (low and zero
// gravity, wind at different angles) the preview path crosses; the character
// launches from the bottom left at full power, up and to the right.
void BM_TrajectoryPreview(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::PhysicsLayers::LoadDefault();
    qw::Scene scene;
    qw::Scene::SetActive(&scene);
    qw::PhysicsWorld& world = qw::PhysicsWorld::Of(scene);
    const qw::TouchItMaterialList materials = qw::TouchItMaterialList::Load();
    const auto rock = Named(materials, "Rock");
    Add(scene, rock, {15, -1}, {34, 2}, 0, false);
    Add(scene, rock, {-1, 30}, {2, 62}, 0, false);
    Add(scene, rock, {31, 30}, {2, 62}, 0, false);
    for (int i = 0; i < 8; ++i) {
        // Ledges alternate left and right, 7 units apart in height: (6, 8), (24, 15), up to (24,
        // 57).
        Add(scene, rock, {i % 2 == 0 ? 6.0f : 24.0f, 8.0f + 7.0f * i}, {8, 1}, 0, false);
    }
    const char* zones[] = {"LowGravityZone", "ZeroGravityZone", "WindZone"};
    for (int i = 0; i < 30; ++i) {
        // Six columns, five rows: i = 7 is a ZeroGravityZone at (8, 13). As 6 is a multiple of 3,
        // each column holds one kind; WindZone falls on i = 2, 5, 8, 11, with rotations 60, 150,
        // 240, 330.
        Add(scene, Named(materials, zones[i % 3]), {3.0f + 5.0f * (i % 6), 4.0f + 9.0f * (i / 6)}, {4, 4},
            30.0f * i, true);
    }
    world.FixedStep(0.04f);

    qw::TrajectoryPrediction prediction(world);
    prediction.ObstaclesMask = qw::PhysicsLayers::GetMask({"Object", "Fragment"});
    prediction.TriggerMask = qw::PhysicsLayers::GetMask({"Trigger"});
    std::vector<qw::Vector3> points(200);
    int hits = 0;
    for (auto _ : state) {
        prediction.GetTrajectoryPoints(points, {2, 1.1f}, {9, 23.3f}, -5.0f);
        qw::Vector3 contact;
        bool found = false;
        benchmark::DoNotOptimize(prediction.FindContactPoint(points, contact, found));
        hits += found ? 1 : 0;
    }
    // The share of passes that found a contact. As the passes are identical, it should be 0 or 1,
    // and a change shows that the path measured is a different one.
    state.counters["contact"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    scene.Clear();
    // The scene is a local, so it must stop being the active one before it goes out of scope.
    qw::Scene::SetActive(nullptr);
}
BENCHMARK(BM_TrajectoryPreview)->Unit(benchmark::kMicrosecond);

}  // namespace
