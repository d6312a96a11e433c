/*
 * Times a fixed physics step on one crowded scene in two states: after the bodies have had time to
 * settle, and with every body woken before each step. Both benchmarks build the same ledges and
 * bodies, run 300 untimed steps and then time FixedStep alone or together with the wake calls.
 * Comparing the two figures shows what resting bodies save. The physics world is driven directly,
 * without running scene frames.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using qw::Vector2;

// 50 concave static ledges (a "W" shape each) in a 10 x 5 grid with 6
// dynamic bodies dropped on each: 300 boxes, discs and small polygons.
void BuildScene(qw::Scene& scene) {
    // The column is i % 10 and the row i / 10: ledge 23 stands in column 3, row 2, at (36, 28).
    // Ledges are 10 wide and 12 apart, which leaves a gap of 2 between neighbours.
    for (int i = 0; i < 50; ++i) {
        const float x = static_cast<float>(i % 10) * 12.0f;
        const float y = static_cast<float>(i / 10) * 14.0f;
        qw::GameObject* ledge = scene.CreateObject("ledge");
        ledge->transform().SetPosition(Vector2(x, y));
        ledge->AddComponent<qw::PolygonCollider>()->SetPoints(
            {{-5, 0}, {5, 0}, {5, 4}, {4, 4}, {3, 1.5f}, {1, 3}, {0, 1}, {-1, 3}, {-3, 1.5f}, {-4, 4}, {-5, 4}});
        for (int k = 0; k < 6; ++k) {
            qw::GameObject* body = scene.CreateObject("body");
            // Six bodies span the ledge from x - 3.5 to x + 3.5 in steps of 1.4. Odd ones start
            // one unit higher, and all start above the ledge's tips at y + 4.
            body->transform().SetPosition(Vector2(x - 3.5f + static_cast<float>(k) * 1.4f, y + 6.0f + static_cast<float>(k % 2)));
            body->AddComponent<qw::Rigidbody>();
            // Each shape comes up twice per ledge, so the scene holds 100 boxes, 100 discs and 100
            // polygons.
            switch (k % 3) {
                case 0:
                    body->AddComponent<qw::BoxCollider>()->SetSize({0.8f, 0.8f});
                    break;
                case 1:
                    body->AddComponent<qw::CircleCollider>()->SetRadius(0.45f);
                    break;
                default:
                    body->AddComponent<qw::PolygonCollider>()->SetPoints(
                        {{-0.5f, -0.4f}, {0.5f, -0.4f}, {0.6f, 0.1f}, {0.0f, 0.5f}, {-0.6f, 0.1f}});
                    break;
            }
        }
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::Scene scene;
    qw::PhysicsWorld& world = qw::PhysicsWorld::Of(scene);
    BuildScene(scene);
    const float dt = 0.04f;  // the game's step: 0.02 s of real time at twice real speed
    // Settle first so the step measured is the resting scene, not the drop.
    for (int i = 0; i < 300; ++i) {
        // 300 steps of 0.04 s make 12 simulated seconds before timing starts.
        world.FixedStep(dt);
    }
    for (auto _ : state) {
        world.FixedStep(dt);
    }
    state.counters["bodies"] = static_cast<double>(world.box2d().GetBodyCount());
    state.counters["contacts"] = static_cast<double>(world.box2d().GetContactCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

// Bodies kept awake: the cost while everything is moving.
void BM_PhysicsStepAwake(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    qw::Scene scene;
    qw::PhysicsWorld& world = qw::PhysicsWorld::Of(scene);
    BuildScene(scene);
    for (int i = 0; i < 300; ++i) {
        world.FixedStep(0.04f);
    }
    std::vector<qw::Rigidbody*> bodies;
    // Collected once, ahead of the timed loop, so the component lookups cost nothing there. Ledges
    // have no Rigidbody and are passed over. The raw pointers stay valid because the loop adds and
    // removes no objects.
    for (const auto& o : scene.objects()) {
        if (auto* rb = o->GetComponent<qw::Rigidbody>()) {
            bodies.push_back(rb);
        }
    }
    for (auto _ : state) {
        for (qw::Rigidbody* rb : bodies) {
            // Box2D puts resting bodies to sleep and skips them, so waking them once would not
            // last; it is repeated before each step.
            rb->WakeUp();
        }
        world.FixedStep(0.04f);
    }
}
BENCHMARK(BM_PhysicsStepAwake)->Unit(benchmark::kMillisecond);

}  // namespace
