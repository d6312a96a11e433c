/*
 * Times CameraRig::Move, called directly with a fixed 0.02 step rather than through a scene frame.
 * The set-up puts the camera and the rig on one object, registers the targets and gives each zone
 * a focus object of its own. In the loop only the first target moves, so the rig has new input on
 * each pass and cannot settle on a still scene.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "input/CameraRig.h"
#include "input/CameraTriggerInfluence.h"

namespace {

using qw::Vector2;

// The rig following four targets through three camera zones, two of which
// the targets' centre is inside, with zoom-to-fit, the lower limit and a
// shake running.
void BM_CameraRigUpdate(benchmark::State& state) {
    qw::Scene scene;
    qw::Scene::SetActive(&scene);
    qw::GameObject* cameraObject = scene.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<qw::Camera>();
    camera->SetPixelSize(1280, 720);
    auto* rig = cameraObject->AddComponent<qw::CameraRig>();
    std::vector<qw::GameObject*> targets;
    for (int i = 0; i < 4; ++i) {
        qw::GameObject* t = scene.CreateObject("Target");
        // The targets start at (0, 0), (3, 2), (6, 0) and (9, 2), so their mean is (4.5, 1).
        t->transform().SetPosition(Vector2(3.0f * static_cast<float>(i), 2.0f * static_cast<float>(i % 2)));
        rig->AddCameraTarget({t->ref(), 1.0f, 1.0f, {0.5f, 0.0f}});
        targets.push_back(t);
    }
    const Vector2 zoneCentres[] = {{4, 1}, {5, 0}, {40, 40}};
    for (Vector2 centre : zoneCentres) {
        qw::GameObject* focus = scene.CreateObject("Focus");
        focus->transform().SetPosition(centre + Vector2(0, 3));
        qw::GameObject* zoneObject = scene.CreateObject("TriggerInfluence", focus);
        zoneObject->transform().SetPosition(centre);
        zoneObject->transform().SetLocalScale({12, 12});
        auto* zone = zoneObject->AddComponent<qw::CameraTriggerInfluence>();
        zone->FocusPoint = focus->ref();
        zone->ExclusiveInfluencePercentage = 0.9f;
    }
    rig->ZoomToFit().Enabled = true;
    rig->NumericBoundaries().Enabled = true;
    rig->NumericBoundaries().BottomBoundary = -3.0f;
    rig->Shake().Shake({{0.5f, 0.5f}, 1e9f, 20.0f});
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        // The first target swings between x = -4 and 4 at y = 1, which keeps the mean's x within
        // 3.5 to 5.5 and its y at 1.25: near the first two zones' centres, far from the third at
        // (40, 40).
        targets[0]->transform().SetPosition(Vector2(std::sin(t) * 4.0f, 1.0f));
        rig->Move(0.02f);
        benchmark::DoNotOptimize(camera->transform().position());
    }
    scene.Clear();
    qw::Scene::SetActive(nullptr);
}
BENCHMARK(BM_CameraRigUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
