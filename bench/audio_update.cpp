// One frame of the audio manager while the music plays and effects overlap:
// the fade, the switches and the playlist check.
#include <benchmark/benchmark.h>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "fx/AudioLibrary.h"
#include "fx/AudioManager.h"

namespace {

// Builds a scene whose one object carries both the clip library and the audio manager, runs one
// frame, starts four effects at once and then times AudioManager::Update on its own. No scene
// frame runs inside the loop, so other components and frame bookkeeping stay out of the figure.
constexpr float kFrame = 1.0f / 60.0f;

void BM_AudioManagerUpdate(benchmark::State& state) {
    qw::Logger::SetQuiet(true);
    qw::Time::Reset();
    if (!qw::AudioDevice::Open()) {
        state.SkipWithError("no audio device");
        return;
    }
    {
        // The inner block ends the scene's life, and with it the library and the manager, before
        // the device is closed below.
        qw::Scene scene;
        qw::GameObject* managers = scene.CreateObject("Managers");
        auto* library = managers->AddComponent<qw::AudioLibrary>();
        const nlohmann::json data = qw::DataReader::LoadResource("data/audio.json");
        qw::DataReader reader(data, "audio.json");
        qw::DataReader clips = reader.Object("Library", true);
        library->Load(clips);
        auto* audio = managers->AddComponent<qw::AudioManager>();
        qw::AudioSwitches switches;
        audio->Switches = [&switches] { return switches; };
        scene.Frame(kFrame);
        for (int i = 0; i < 4; ++i) {
            audio->PlayEffect(library->EffectGong.get(), 0.5f);
        }
        for (auto _ : state) {
            audio->Update();
        }
    }
    qw::AudioDevice::Close();
}
BENCHMARK(BM_AudioManagerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
