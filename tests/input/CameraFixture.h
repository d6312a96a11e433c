/*
 * Gives the camera tests a small live scene: one orthographic camera at the origin with a rig on
 * the same object, rebuilt for each test. Tests place objects with At, then advance either the rig
 * alone with Settle or the whole scene with Frames.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "input/CameraRig.h"

namespace qw::test {

// A scene with the main camera and its rig, 800 x 600 pixels.
class CameraFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        // These are static and outlive a test, so leftovers from an earlier one are cleared before
        // the scene is built.
        Time::Reset();
        Input::Reset();
        MainThreadQueue::Clear();
        Scene::SetActive(&scene);
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Camera>();
        camera->SetPixelSize(kWidth, kHeight);
        camera->SetOrthographicSize(10.0f);
        rig = cameraObject->AddComponent<CameraRig>();
    }

    void TearDown() override {
        // Cleared while the scene is still the active one, so components being torn down can still
        // reach it.
        scene.Clear();
        Scene::SetActive(nullptr);
        Input::Reset();
        MainThreadQueue::Clear();
    }

    GameObject* At(Vector2 position, const char* name = "Target") {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }

    // Moves the rig long enough for every easing to settle.
    void Settle(float seconds = 10.0f) {
        // Only the rig moves here: no scene frame runs, so pending destructions and component
        // updates wait for Frames. The default is about 600 moves.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            rig->Move(kFrame);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Frame(kFrame);
        }
    }

    Vector2 CameraAt() const { return camera->transform().position2D(); }

    Scene scene;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
};

}  // namespace qw::test
