/*
 * Opens and closes SDL's audio device with the mixer on top, and can copy the final mix to a WAV
 * file. The state is file-wide: s_open tells whether the device is up, and s_recorder is shared
 * with the audio thread, which reaches it only through Record. StartRecording and Close therefore
 * detach that callback before they touch the recorder. A recording needs an open device and ends
 * with Close.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <atomic>

#include "engine/Logger.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/WavRecorder.h"

namespace qw {

namespace {

// Small buffers keep effects close to the frame that asked for them.
constexpr int kChunkFrames = 1024;

bool s_open = false;
// True when Open itself started SDL's audio subsystem, so that Close ends it only in that case.
bool s_audioSubsystem = false;
WavRecorder s_recorder;
std::atomic<bool> s_recording{false};

// Runs on the audio thread with the final mix of every buffer.
void Record(void* /*unused*/, Uint8* stream, int length) {
    if (s_recording.load(std::memory_order_acquire)) {
        s_recorder.Write(stream, static_cast<size_t>(length));
    }
}

}  // namespace

bool AudioDevice::Open() {
    if (s_open) {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Logger::LogWarning(std::string("No audio: ") + SDL_GetError());
            return false;
        }
        s_audioSubsystem = true;
    }
    if (!MixerLibrary::Load()) {
        Logger::LogWarning(std::string("No audio mixer: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_audioSubsystem = false;
        return false;
    }
    const MixerLibrary::Api& mix = MixerLibrary::Get();
    mix.Init(MIX_INIT_OGG);
    // At 44100 Hz, 1024 frames make a buffer of about 23 ms.
    if (mix.OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        Logger::LogWarning(std::string("No audio device: ") + SDL_GetError());
        mix.Quit();
        if (s_audioSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            s_audioSubsystem = false;
        }
        return false;
    }
    mix.AllocateChannels(kEffectChannels);
    s_open = true;
    return true;
}

void AudioDevice::Close() {
    if (!s_open) {
        return;
    }
    const MixerLibrary::Api& mix = MixerLibrary::Get();
    mix.HaltChannel(-1);
    mix.HaltMusic();
    mix.SetPostMix(nullptr, nullptr);
    s_recording.store(false, std::memory_order_release);
    mix.CloseAudio();
    // The header is completed only after the device is closed, when no callback can still be
    // writing.
    s_recorder.Close();
    mix.Quit();
    if (s_audioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_audioSubsystem = false;
    }
    s_open = false;
}

bool AudioDevice::IsOpen() { return s_open; }

bool AudioDevice::StartRecording(const std::string& path) {
    if (!s_open) {
        Logger::LogError("Cannot record audio without an audio device");
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    const MixerLibrary::Api& mix = MixerLibrary::Get();
    // The WAV header takes the rate and channel count the mixer reports, which may differ from
    // those asked for in Open.
    mix.QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || SDL_BYTEORDER != SDL_LIL_ENDIAN) {
        Logger::LogError("Cannot record audio: the device does not mix 16-bit little-endian samples");
        return false;
    }
    // Detaching first keeps Record off the old file while Open closes it and starts the new one;
    // after a failed Open recording stays off.
    mix.SetPostMix(nullptr, nullptr);
    s_recording.store(false, std::memory_order_release);
    if (!s_recorder.Open(path, rate, channels)) {
        Logger::LogError("Cannot write the audio recording " + path);
        return false;
    }
    s_recording.store(true, std::memory_order_release);
    mix.SetPostMix(Record, nullptr);
    return true;
}

bool AudioDevice::IsRecording() { return s_recording.load(std::memory_order_acquire); }

}  // namespace qw
