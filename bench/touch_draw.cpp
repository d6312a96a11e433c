// Drawing speed: finishing a 60-point wavy stroke (union of its pieces,
// tessellation, collider and body) and one frame of a stroke being drawn
// (a point accepted: its pieces made and their colliders built).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/TouchDrawPhysics.h"
#include "objects/TouchItMaterialList.h"

namespace {

struct Bench {
    Bench() {
        qw::Logger::SetQuiet(true);
        qw::Time::Reset();
        qw::PhysicsLayers::LoadDefault();
        qw::PhysicsWorld::Of(scene).SetGravity({0.0f, 0.0f});
        materials = qw::TouchItMaterialList::Load();
        draw = scene.CreateObject("TouchDraw")->AddComponent<qw::TouchDrawPhysics>();
        draw->ShapeMaterial = materials.PenMaterial;
        draw->OutlineMaterial = materials.PenOutlineMaterial;
        // A wave 60 points long, about a unit between points, turning gently and sharply.
        for (int i = 0; i < 60; ++i) {
            const float x = static_cast<float>(i) - 30.0f;
            stroke.push_back({x, 3.0f * std::sin(static_cast<float>(i) * 0.35f)});
        }
    }
    ~Bench() { scene.Clear(); }

    void Begin() {
        draw->StartDrawObject(stroke.front());
        for (size_t i = 1; i < stroke.size(); ++i) {
            draw->DrawObject(stroke[i]);
        }
    }

    // A game frame: destroyed objects go, the world steps.
    void Frame() { scene.Frame(1.0f / 60.0f); }

    qw::Scene scene;
    qw::TouchItMaterialList materials;
    qw::TouchDrawPhysics* draw = nullptr;
    std::vector<qw::Vector2> stroke;
};

void BM_FinishStroke60(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.draw->ClearShapes();
        b.Frame();
        b.Begin();
        // In play the pieces were made over earlier frames, which the world has stepped since.
        b.Frame();
        state.ResumeTiming();
        b.draw->EndDrawObject(b.stroke.back(), false);
    }
}
BENCHMARK(BM_FinishStroke60)->Unit(benchmark::kMillisecond);

void BM_StrokeFrame(benchmark::State& state) {
    Bench b;
    size_t next = 1;
    b.draw->StartDrawObject(b.stroke.front());
    for (auto _ : state) {
        state.PauseTiming();
        if (next == b.stroke.size()) {
            b.draw->ClearShapes();
            b.Frame();
            b.draw->StartDrawObject(b.stroke.front());
            next = 1;
        }
        b.Frame();
        state.ResumeTiming();
        b.draw->DrawObject(b.stroke[next++]);
    }
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
