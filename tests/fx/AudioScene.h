#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "fx/AudioLibrary.h"
#include "fx/AudioManager.h"

namespace qw::test {

// The mixer open on SDL's dummy driver (real time, no sound card), the
// game's clips loaded and an audio manager whose switches the test holds.
// Build() runs the manager's first frame.
struct AudioScene {
    AudioScene() {
        Logger::SetQuiet(true);
        Time::Reset();
        opened = AudioDevice::Open();
        GameObject* managers = scene.CreateObject("Managers");
        library = managers->AddComponent<AudioLibrary>();
        const nlohmann::json data = DataReader::LoadResource("data/audio.json");
        DataReader reader(data, "audio.json");
        DataReader clips = reader.Object("Library", true);
        library->Load(clips);
        audio = managers->AddComponent<AudioManager>();
        audio->Switches = [this] { return switches; };
        audio->SetSeed(1);
    }
    ~AudioScene() {
        scene.Clear();
        AudioDevice::Close();
    }

    void Build() { Step(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(kStep);
        }
    }
    // Frames of kStep until the fade-in has brought the master volume up.
    void FadeIn() {
        for (int i = 0; i < 1000 && audio->MasterVolume() < 1.0f; ++i) {
            Step();
        }
    }
    // Frames for `seconds` of real time, for what the mixer plays meanwhile.
    void Wait(float seconds) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0f);
        while (SDL_GetTicks64() < end) {
            Step();
            SDL_Delay(5);
        }
    }

    static constexpr float kStep = 0.02f;
    Scene scene;
    bool opened = false;
    AudioSwitches switches;
    AudioLibrary* library = nullptr;
    AudioManager* audio = nullptr;
};

}  // namespace qw::test
