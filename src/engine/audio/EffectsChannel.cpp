/*
 * Plays short clips on the mixer's channels, with one Voice per channel holding whatever must
 * outlive the call. PlayOneShot takes a free or reclaimed channel, releases its old resampled
 * copy, builds a new one if the pitch asks for it, then sets the volume and starts the sound. The
 * copy stays until the channel is used again or StopAll runs, since the mixer reads it while
 * playing. Channel numbers double as indexes into m_voices.
 */
#include "engine/audio/EffectsChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"

namespace qw {

namespace {

// Pitches this close to 1 play the clip as it is.
constexpr float kPitchTolerance = 1e-3f;
// Bounds a resampled copy to 20 times the clip's length and keeps zero or negative pitches out of
// the division.
constexpr float kMinimumPitch = 0.05f;

// Linear resampling of interleaved 16-bit stereo: `pitch` times faster.
void Resample(const Mix_Chunk& source, float pitch, std::vector<int16_t>& out) {
    const auto* in = reinterpret_cast<const int16_t*>(source.abuf);
    const size_t frames = source.alen / 4;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    out.resize(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * pitch;
        // Both indexes stop at the last frame, so frames must be at least 1, which PlayOneShot
        // ensures. At pitch 0.5, output frame 3 reads position 1.5 and averages input frames 1 and
        // 2.
        const size_t j = std::min(static_cast<size_t>(at), frames - 1);
        const size_t k = std::min(j + 1, frames - 1);
        const double f = at - static_cast<double>(j);
        for (size_t c = 0; c < 2; ++c) {
            out[i * 2 + c] = static_cast<int16_t>(std::lround(in[j * 2 + c] * (1.0 - f) + in[k * 2 + c] * f));
        }
    }
}

}  // namespace

EffectsChannel::~EffectsChannel() { StopAll(); }

int EffectsChannel::PlayOneShot(const AudioClip& clip, float volume, float pitch) {
    if (!AudioDevice::IsOpen() || clip.empty() || clip.chunk()->alen < 4) {
        return -1;
    }
    const int channel = FreeChannel();
    Voice& voice = m_voices[static_cast<size_t>(channel)];
    // Release must come before Resample, which overwrites the samples the old chunk points to.
    Release(voice);
    const MixerLibrary::Api& mix = MixerLibrary::Get();
    Mix_Chunk* chunk = clip.chunk();
    if (std::fabs(pitch - 1.0f) > kPitchTolerance) {
        Resample(*clip.chunk(), std::max(pitch, kMinimumPitch), voice.samples);
        // The mixer does not copy these samples; the voice keeps them alive for the chunk.
        voice.chunk = mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.samples.data()),
                                         static_cast<Uint32>(voice.samples.size() * sizeof(int16_t)));
        if (voice.chunk != nullptr) {
            chunk = voice.chunk;
        }
    }
    mix.Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (mix.PlayChannelTimed(channel, chunk, 0, -1) < 0) {
        return -1;
    }
    // A growing play number, so the smallest one marks the oldest effect.
    voice.started = ++m_plays;
    return channel;
}

bool EffectsChannel::IsPlaying(int channel) const {
    return AudioDevice::IsOpen() && channel >= 0 && channel < AudioDevice::kEffectChannels &&
           MixerLibrary::Get().Playing(channel) != 0;
}

// Passing -1 to the mixer asks for the volume without changing it.
int EffectsChannel::Volume(int channel) const { return AudioDevice::IsOpen() ? MixerLibrary::Get().Volume(channel, -1) : 0; }

float EffectsChannel::Length(int channel) const {
    const Mix_Chunk* chunk = AudioDevice::IsOpen() ? MixerLibrary::Get().GetChunk(channel) : nullptr;
    // 16-bit stereo at the device's rate.
    return chunk != nullptr ? static_cast<float>(chunk->alen) / (4.0f * AudioDevice::kRate) : 0.0f;
}

void EffectsChannel::FadeOutAll(float seconds) {
    if (AudioDevice::IsOpen()) {
        MixerLibrary::Get().FadeOutChannel(-1, static_cast<int>(seconds * 1000.0f));
    }
}

void EffectsChannel::StopAll() {
    if (AudioDevice::IsOpen()) {
        // Every channel is halted before the copies are freed.
        MixerLibrary::Get().HaltChannel(-1);
    }
    for (Voice& voice : m_voices) {
        Release(voice);
    }
}

int EffectsChannel::FreeChannel() {
    const MixerLibrary::Api& mix = MixerLibrary::Get();
    int oldest = 0;
    for (int c = 0; c < AudioDevice::kEffectChannels; ++c) {
        if (mix.Playing(c) == 0) {
            return c;
        }
        if (m_voices[static_cast<size_t>(c)].started < m_voices[static_cast<size_t>(oldest)].started) {
            oldest = c;
        }
    }
    mix.HaltChannel(oldest);
    return oldest;
}

void EffectsChannel::Release(Voice& voice) {
    // Only a channel that no longer plays is released, so the mixer is done with the samples.
    if (voice.chunk != nullptr) {
        MixerLibrary::Get().FreeChunk(voice.chunk);
        voice.chunk = nullptr;
    }
}

}  // namespace qw
