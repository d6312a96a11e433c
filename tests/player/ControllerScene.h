#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "flow/PhysicsTime.h"
#include "objects/ShatterScene.h"
#include "player/CharacterPowerResize.h"
#include "player/CharacterPowerSticky.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"

namespace qw::test {

// A level with the game's materials, the game flow, the player manager and a
// still camera 32 pixels a unit wide, centred on the origin; frames of 1/60 s
// at the game's time scale of 2.
struct ControllerScene : ShatterScene {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kPixelsPerUnit = 32.0f;

    ControllerScene() {
        Scene::SetActive(&scene);
        Input::Reset();
        TouchIt::Setup();
        m_tracePath = (std::filesystem::temp_directory_path() /
                       ("qw_character_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".jsonl"))
                          .string();
        Trace::Open(m_tracePath);
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Camera>();
        camera->SetPixelSize(1280, 704);
        camera->SetOrthographicSize(704.0f / 2.0f / kPixelsPerUnit);
        GameObject* managers = scene.CreateObject("Managers");
        managers->AddComponent<DataManager>();
        flow = managers->AddComponent<GameStateManager>();
        players = managers->AddComponent<PlayerManager>();
        players->PlayerMaterial = materials.NormalMaterial;
        PhysicsTime::Enable(true);
    }
    ~ControllerScene() {
        Input::Reset();
        TouchIt::ClearAll();
        Trace::Close();
        std::filesystem::remove(m_tracePath);
        scene.Clear();
        Scene::SetActive(nullptr);
        PhysicsTime::SetScale(1.0f);
        Time::SetFixedDeltaTime(kStep);
    }

    // A fixed box of the named material.
    TouchIt& Block(const std::string& material, Vector2 centre, Vector2 size, bool withBody = false) {
        return Make(material + std::to_string(++m_blocks), Box(size.x, size.y), centre, Material(material), withBody);
    }

    // A character created at `at` and the camera kept still (the test steers the view).
    PlayerController& Spawn(Vector2 at) {
        players->CreatePlayer(*level, at);
        camera->transform().SetPosition(Vector3(0, 0, -10));
        return *players->Controller();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            scene.Frame(kFrame);
        }
    }
    // Frames until `seconds` of unscaled time have passed.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    void Down(Vector2 world, int finger = 0) { Input::Feed({PointerEvent::Type::Down, finger, ScreenOf(world)}); }
    void Move(Vector2 world, int finger = 0) { Input::Feed({PointerEvent::Type::Move, finger, ScreenOf(world)}); }
    void Up(Vector2 world, int finger = 0) { Input::Feed({PointerEvent::Type::Up, finger, ScreenOf(world)}); }
    // Press at `from`, drag to `to` over a few frames and hold there one frame.
    void Drag(Vector2 from, Vector2 to) {
        Down(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Move(Vector2::Lerp(from, to, static_cast<float>(i) / 4.0f));
            Frames(1);
        }
    }

    // The trace so far with this event name; ends the trace.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        Trace::Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(m_tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j.value("event", "") == name) {
                out.push_back(std::move(j));
            }
        }
        return out;
    }

    Camera* camera = nullptr;
    GameStateManager* flow = nullptr;
    PlayerManager* players = nullptr;

private:
    std::string m_tracePath;
    int m_blocks = 0;
};

}  // namespace qw::test
