#pragma once

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "flow/PhysicsTime.h"
#include "fx/EffectsManager.h"
#include "fx/ExplosionEffect.h"
#include "objects/ShatterScene.h"

namespace qw::test {

// The game's materials and breakage templates, a main camera and an effects
// manager whose pools exist (its first frame has run). One frame is 0.02 s.
struct EffectsScene : ShatterScene {
    EffectsScene() {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetLocalPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(10.0f);
        effects = scene.CreateObject("Effects")->AddComponent<EffectsManager>();
        PhysicsTime::SetScale(PhysicsTime::NormalTimeScale());
        Step();
    }
    ~EffectsScene() { PhysicsTime::SetScale(PhysicsTime::NormalTimeScale()); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(kStep);
        }
    }
    // Frames until `done` holds or `seconds` pass; the unscaled seconds it took.
    template <class Pred>
    float StepUntil(Pred done, float seconds) {
        const float start = Time::unscaledTime();
        while (!done() && Time::unscaledTime() - start < seconds) {
            Step();
        }
        return Time::unscaledTime() - start;
    }

    TouchIt& Block(const std::string& name, Vector2 at, const std::string& material = "Glass") {
        return Make(name, Box(2, 2), at, Material(material), false);
    }

    // Impact rings riding on the object.
    static size_t RingsOn(const TouchIt& ti) {
        size_t n = 0;
        for (const GameObject* child : ti.transform().children()) {
            n += child->GetComponent<ExplosionEffect>() != nullptr ? 1 : 0;
        }
        return n;
    }

    Camera* camera = nullptr;
    EffectsManager* effects = nullptr;
};

}  // namespace qw::test
