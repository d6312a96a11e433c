/*
 * Keeps a playlist running and plays one-shot effects, both scaled by a master volume that fades
 * in from 0 after Start. Start builds the track order and gives the channel its first track;
 * Update then raises the volume and compares the music switch with what the channel is doing to
 * start, advance or stop. Effects go through Play, which checks the sound switch and picks a
 * pitch.
 */
#include "fx/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicClip.h"
#include "fx/AudioLibrary.h"
#include "fx/EffectsManager.h"

namespace qw {

void AudioManager::Configure(DataReader& reader) {
    reader.Read("MusicVolume", MusicVolume);
    reader.Read("EffectsVolume", EffectsVolume);
    reader.Read("MinimumEffectsVolume", MinimumEffectsVolume);
    reader.Read("ShuffleMusicOnStart", ShuffleMusicOnStart);
    reader.Read("CycleMusicTracks", CycleMusicTracks);
    reader.Read("FadeInDuration", m_fadeInDuration);
    reader.Read("PitchVariance", m_pitchNormalVariance);
    for (const auto& [name, value] : {std::pair{"MusicVolume", MusicVolume}, {"EffectsVolume", EffectsVolume},
                                      {"MinimumEffectsVolume", MinimumEffectsVolume}}) {
        if (value < 0.0f || value > 1.0f) {
            reader.Fail(name, "expected a volume from 0 to 1");
        }
    }
    if (m_fadeInDuration < 0.0f) {
        reader.Fail("FadeInDuration", "expected a duration of 0 s or more");
    }
    // Below 0.5 the drawn pitch factor stays above 0.5 and under 1.5 before slow motion is
    // applied.
    if (m_pitchNormalVariance < 0.0f || m_pitchNormalVariance >= 0.5f) {
        reader.Fail("PitchVariance", "expected a spread from 0 to 0.5");
    }
    reader.Finish();
}

void AudioManager::OnDestroy() {
    // A manager that is not the registered instance leaves the channels alone when it goes.
    if (Instance() == this) {
        Music.Stop();
        Effects.StopAll();
    }
    SingletonComponent<AudioManager>::OnDestroy();
}

void AudioManager::Start() {
    m_masterVolume = 0.0f;
    m_fadeIn = true;
    m_fadeStartTime = Time::time();
    Music.SetVolume(MusicVolume * m_masterVolume);

    const AudioLibrary* library = AudioLibrary::Instance();
    const int count = library != nullptr ? static_cast<int>(library->Music.size()) : 0;
    m_musicOrder.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_musicOrder[static_cast<size_t>(i)] = i;
    }
    if (ShuffleMusicOnStart) {
        // Swaps two drawn positions, count times over; the list stays a permutation, so no track
        // is lost or doubled.
        for (int i = 0; i < count; ++i) {
            const int a = DrawBelow(count);
            const int b = DrawBelow(count);
            std::swap(m_musicOrder[static_cast<size_t>(a)], m_musicOrder[static_cast<size_t>(b)]);
        }
    }
    m_musicPlaying = 0;
    if (count > 0) {
        PlayMusic(m_musicOrder[0]);
    }
}

void AudioManager::Update() {
    if (m_fadeIn) {
        // A fade of 0 s counts as finished at once, which also avoids dividing by zero.
        const float fraction = m_fadeInDuration > 0.0f ? (Time::time() - m_fadeStartTime) / m_fadeInDuration : 1.0f;
        m_masterVolume = Lerp(0.0f, 1.0f, Clamp01(fraction));
        if (fraction >= 1.0f) {
            m_fadeIn = false;
        }
    }
    Music.SetVolume(MusicVolume * m_masterVolume);

    if (m_musicOrder.empty() || !HasMusic()) {
        return;
    }
    const bool musicOn = CurrentSwitches().Music;
    const bool playing = Music.IsPlaying();
    if (!playing && musicOn) {
        if (CycleMusicTracks) {
            // With three tracks the position goes 0, 1, 2, 0. Music switched off and on again also
            // lands here and goes on with the next track.
            m_musicPlaying = (m_musicPlaying + 1) % static_cast<int>(m_musicOrder.size());
        }
        PlayMusic(m_musicOrder[static_cast<size_t>(m_musicPlaying)]);
    } else if (playing && !musicOn) {
        StopMusic();
    }
}

void AudioManager::PlayMusic(int index) {
    const AudioLibrary* library = AudioLibrary::Instance();
    // The index counts in the library's playlist and is not a position in m_musicOrder.
    if (!CurrentSwitches().Music || library == nullptr || index < 0 ||
        index >= static_cast<int>(library->Music.size())) {
        return;
    }
    Logger::Log("Playing music: " + std::to_string(index));
    // A track that would follow itself loops in the mixer, without a gap.
    const bool repeats = !CycleMusicTracks || m_musicOrder.size() <= 1;
    Music.Play(library->Music[static_cast<size_t>(index)], repeats);
    m_currentTrack = index;
}

void AudioManager::StopMusic() {
    Music.Stop();
    m_currentTrack = -1;
}

void AudioManager::Reset() { Effects.FadeOutAll(s_resetFadeOut); }

int AudioManager::PlayEffect(const AudioClip* clip) { return Play(clip, EffectsVolume * m_masterVolume); }

int AudioManager::PlayEffect(const AudioClip* clip, float volume) {
    // With the defaults and the fade done, a volume of 0.02 becomes 0.1 * 0.9 = 0.09.
    return Play(clip, std::max(volume, MinimumEffectsVolume) * EffectsVolume * m_masterVolume);
}

int AudioManager::Play(const AudioClip* clip, float volume) {
    if (clip == nullptr || !CurrentSwitches().Sound) {
        return -1;
    }
    // Slow motion lowers the pitch, and with it the speed, of what plays.
    const EffectsManager* effects = EffectsManager::Instance();
    const float slow = effects != nullptr ? effects->EffectsAudioPitch() : 1.0f;
    // At the default variance the factor lies between 0.975 and 1.025, so repeats of a clip differ
    // slightly.
    const float pitch = DrawBetween(1.0f - m_pitchNormalVariance, 1.0f + m_pitchNormalVariance) * slow;
    return Effects.PlayOneShot(*clip, volume, pitch);
}

bool AudioManager::HasMusic() const {
    const AudioLibrary* library = AudioLibrary::Instance();
    return library != nullptr && std::any_of(library->Music.begin(), library->Music.end(),
                                             [](const auto& clip) { return clip && !clip->empty(); });
}

// Scales a 32-bit draw to 0..n-1 by keeping the top half of the 64-bit product: a draw of 2^31
// with n = 5 gives 2.
int AudioManager::DrawBelow(int n) {
    return static_cast<int>((static_cast<uint64_t>(m_random()) * static_cast<uint64_t>(n)) >> 32);
}

float AudioManager::DrawBetween(float low, float high) {
    return low + (high - low) * static_cast<float>(static_cast<double>(m_random()) / 4294967296.0);
}

}  // namespace qw
