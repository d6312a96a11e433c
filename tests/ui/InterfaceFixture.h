#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "flow/GameStateManager.h"
#include "ui/InterfaceBuilder.h"
#include "ui/TextLibrary.h"
#include "ui/UICanvas.h"
#include "ui/Widget.h"

namespace qw {

// The in-game interface built from the shipped layouts in a scene of its
// own, with a game flow to talk to, stepped frame by frame.
class InterfaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        Time::Reset();
        Time::SetTimeScale(2.0f);
        Input::Reset();
        TextLibrary::LoadLanguage("English");
        Scene::SetActive(&scene);
        GameObject* managers = scene.CreateObject("Managers");
        flow = managers->AddComponent<GameStateManager>();
        AddManagers(*managers);
        InterfaceBuilder::Build(scene, 720, 1280, withMenu);
        Frame();
    }
    void TearDown() override {
        scene.Clear();
        Scene::SetActive(nullptr);
        Time::Reset();
        Input::Reset();
    }

    // Managers a derived fixture wants before the interface is built.
    virtual void AddManagers(GameObject&) {}

    void Frame(float seconds = 1.0f / 60.0f) {
        Input::BeginFrame();
        scene.Frame(seconds);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    template <class T = Widget>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(UICanvas::FindAny(name));
    }
    // Press and release at the centre of a visible widget, a frame apart.
    void Click(const std::string& name) {
        const Widget* w = UICanvas::FindVisible(name);
        ASSERT_NE(w, nullptr) << name << " is not shown";
        const Vector2 centre{w->ScreenRect().x + w->ScreenRect().width / 2, w->ScreenRect().y + w->ScreenRect().height / 2};
        Input::Feed({PointerEvent::Type::Move, 0, centre});
        Input::Feed({PointerEvent::Type::Down, 0, centre});
        Frame();
        Input::Feed({PointerEvent::Type::Up, 0, centre});
        Frame();
    }

    // Set in a derived fixture's constructor: the menu screens join the interface.
    bool withMenu = false;
    Scene scene;
    GameStateManager* flow = nullptr;
};

}  // namespace qw
