/*
 * Gives the physics tests a small world to build in and a component that logs callbacks.
 * PhysicsScene creates objects in its Scene, and Run advances the scene one frame at a time while
 * counting steps; ContactRecorder reads that counter through a pointer to date what it receives.
 * Time, Logger and PhysicsLayers are static, so the constructor sets them up for each test and the
 * destructor reloads the layers and turns logging back on.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qw::test {

// A scene with a physics world, stepped one 0.02 s physics step per frame.
struct PhysicsScene {
    static constexpr float kStep = 0.02f;

    PhysicsScene() {
        Time::Reset();
        Time::SetFixedDeltaTime(kStep);
        Logger::SetQuiet(true);
        PhysicsLayers::LoadDefault();
        // The world is reached through the scene and is not owned here.
        world = &PhysicsWorld::Of(scene);
    }
    ~PhysicsScene() {
        scene.Clear();
        PhysicsLayers::LoadDefault();
        Logger::SetQuiet(false);  // later tests in the same run expect to be heard
    }

    // The parent is set before the position, so the position is in world space even for a child.
    GameObject* Object(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size,
                    std::optional<Rigidbody::BodyType> type = std::nullopt) {
        GameObject* o = Object(name, position);
        if (type) {
            // The body goes on before the collider, so the collider finds it when it is added.
            o->AddComponent<Rigidbody>()->SetBodyType(*type);
        }
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    GameObject* Ball(const std::string& name, Vector2 position, float radius,
                     std::optional<Rigidbody::BodyType> type = Rigidbody::BodyType::Dynamic) {
        GameObject* o = Object(name, position);
        if (type) {
            o->AddComponent<Rigidbody>()->SetBodyType(*type);
        }
        o->AddComponent<CircleCollider>()->SetRadius(radius);
        return o;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(kStep);
            // Counted after the frame, so callbacks in the first frame see step 0.
            ++step;
        }
    }

    Scene scene;
    PhysicsWorld* world = nullptr;
    int step = 0;
};

// Records the contact and trigger callbacks its object receives, with the
// step each arrived in.
class ContactRecorder : public Component {
public:
    // The counter is read at each callback, so it has to outlive the recorder.
    explicit ContactRecorder(const int* step) : m_step(step) {}

    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        enterSteps.push_back(*m_step);
    }
    void OnCollisionExit(const Collision& c) override {
        exits.push_back(c);
        exitSteps.push_back(*m_step);
    }
    void OnTriggerEnter(Collider& other) override {
        triggerEnters.push_back(&other);
        triggerEnterSteps.push_back(*m_step);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider& other) override {
        triggerExits.push_back(&other);
        triggerExitSteps.push_back(*m_step);
    }

    std::vector<Collision> enters, exits;
    std::vector<int> enterSteps, exitSteps;
    // Plain pointers that keep nothing alive: once the other object is destroyed, count them but
    // do not follow them.
    std::vector<Collider*> triggerEnters, triggerExits;
    std::vector<int> triggerEnterSteps, triggerExitSteps;
    int triggerStays = 0;

private:
    const int* m_step;
};

}  // namespace qw::test
