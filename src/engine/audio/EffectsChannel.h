#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace qw {

class AudioClip;

// One-shot effects that overlap, each on a free mixer channel. A pitch other
// than 1 plays a resampled copy, so a lower pitch also sounds slower.
class EffectsChannel {
public:
    EffectsChannel() = default;
    EffectsChannel(const EffectsChannel&) = delete;
    EffectsChannel& operator=(const EffectsChannel&) = delete;
    ~EffectsChannel();

    // The mixer channel the clip plays on, or -1 when nothing plays (no
    // device, an empty clip). When every channel is busy the oldest effect gives way.
    int PlayOneShot(const AudioClip& clip, float volume, float pitch);
    bool IsPlaying(int channel) const;
    // Mixer volume 0..128 of a channel's effect.
    int Volume(int channel) const;
    // Seconds the sound on the channel lasts as it plays (after any resampling).
    float Length(int channel) const;
    // Effects still sounding fade out over `seconds`.
    void FadeOutAll(float seconds);
    void StopAll();

private:
    struct Voice {
        Mix_Chunk* chunk = nullptr;  // a resampled copy, or null when the clip's own chunk plays
        std::vector<int16_t> samples;
        uint64_t started = 0;
    };
    int FreeChannel();
    void Release(Voice& voice);

    std::array<Voice, AudioDevice::kEffectChannels> m_voices;
    uint64_t m_plays = 0;
};

}  // namespace qw
