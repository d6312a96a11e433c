// One frame of the effects with a busy screen: three particle systems full
// of particles, five rings, three explosions and twenty cracks, including
// building the particles' quads for drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderView.h"
#include "fx/EffectsManager.h"
#include "fx/ParticleSystem.h"
#include "objects/PolyCreate.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterialList.h"

namespace {

// Fills a scene with long-lived effects on five star-shaped glass blocks, warms it up, then times
// a whole scene frame plus Prepare for each busy particle system. Nothing is drawn: Prepare gets a
// default view and no draw list is involved. The counters are read after the loop, so they
// describe the state the last frame left.
constexpr float kFrame = 1.0f / 60.0f;
// Handed to the rings and explosions so that they do not run out while the loop is being timed.
constexpr float kForever = 1e6f;

void BM_EffectsFrame(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::PhysicsLayers::LoadDefault();
    qw::Random::InitState(3);
    qw::PolyShatter::Init();
    qw::Scene scene;
    qw::PhysicsWorld::Of(scene);
    const auto materials = qw::TouchItMaterialList::Load();
    std::shared_ptr<const qw::TouchItMaterial> glass;
    for (const auto& m : materials.Materials) {
        glass = m->Name == "Glass" ? m : glass;
    }
    scene.CreateObject("Main Camera")->AddComponent<qw::Camera>()->SetOrthographicSize(20.0f);
    auto* fx = scene.CreateObject("Effects")->AddComponent<qw::EffectsManager>();
    // One frame runs before any effect is asked for, so the manager has been through a frame by
    // then.
    scene.Frame(kFrame);

    std::vector<qw::TouchIt*> blocks;
    for (int i = 0; i < 5; ++i) {
        qw::GameObject* o = scene.CreateObject(std::to_string(i));
        // The blocks stand 6 apart, at x = -12, -6, 0, 6 and 12.
        o->transform().SetPosition(qw::Vector2(static_cast<float>(i) * 6.0f - 12.0f, 0.0f));
        qw::PolyCreate::CreatePolyMesh(*o, qw::PolyCreate::GetStarPoints(12, 2.5f, 1.5f), *glass);
        auto* ti = o->AddComponent<qw::TouchIt>();
        ti->Material = glass;
        ti->Init();
        blocks.push_back(ti);
    }
    for (qw::TouchIt* ti : blocks) {
        fx->ImpactRing(ti->gameObject(), ti->transform().position(), {1, 1, 1}, {10, 10, 1}, kForever, false, {});
        // Four cracks on each of the five blocks make the twenty.
        for (int k = 0; k < 4; ++k) {
            fx->ImpactCrack(ti->gameObject(), ti->transform().position(), 2.0f, qw::Color::White(), true);
        }
    }
    for (int i = 0; i < 3; ++i) {
        fx->Explosion({static_cast<float>(i) * 5.0f, 5.0f, 0.0f}, {1, 1, 1}, {8, 8, 1}, kForever, {}, {});
    }
    fx->ShowFireworksParticles({0, 0, 0}, 1.0f);
    fx->ShowSparkParticles({3, 0, 0}, fx->Tuning.Spark.TrailGradient, 1.0f, 0.5f);
    fx->ImpactParticles({-3, 0, 0}, {12, 0, 0}, glass->BorderColor, glass->MoveableBorderColor, glass->GravityScale);
    std::vector<qw::ParticleSystem*> busy;
    // Must come after the three particle calls above: a system is picked by whether it is playing,
    // and one that none of them started is left alone and not prepared in the loop.
    for (qw::ParticleSystem* p : fx->ParticleSystems()) {
        if (p->IsPlaying()) {
            // Kept full for the whole run.
            p->settings.Looping = true;
            p->settings.RateOverTime = 400.0f;
            busy.push_back(p);
        }
    }
    // 60 frames of 1/60 s give the systems one second at the raised rate to fill up before timing
    // starts.
    for (int i = 0; i < 60; ++i) {
        scene.Frame(kFrame);
    }
    const qw::RenderView view;
    size_t particles = 0;
    for (auto _ : state) {
        scene.Frame(kFrame);
        for (qw::ParticleSystem* p : busy) {
            p->Prepare(view);
        }
    }
    for (qw::ParticleSystem* p : busy) {
        // Summed once after the loop, so the figure is the number alive at the end, not a total
        // over all passes.
        particles += p->particleCount();
    }
    state.counters["systems"] = static_cast<double>(busy.size());
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["cracks"] = static_cast<double>(fx->Cracks().size());
    scene.Clear();
}

}  // namespace

BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);
