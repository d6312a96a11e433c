#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/SingletonComponent.h"
#include "engine/audio/EffectsChannel.h"
#include "engine/audio/MusicChannel.h"

namespace qw {

class AudioClip;
class DataReader;

// The player's music and sound switches.
struct AudioSwitches {
    bool Music = true;
    bool Sound = true;
};

// Plays the music playlist through menus and levels and the one-shot effects,
// following the music and sound switches within a frame.
class AudioManager : public SingletonComponent<AudioManager> {
public:
    // How long effects still sounding take to fade when a level reloads.
    static constexpr float s_resetFadeOut = 0.3f;

    MusicChannel Music;
    EffectsChannel Effects;
    float MusicVolume = 0.75f;
    float EffectsVolume = 0.9f;
    float MinimumEffectsVolume = 0.1f;
    bool ShuffleMusicOnStart = true;
    bool CycleMusicTracks = true;
    // Where the switches come from (the saved settings); both on without one.
    std::function<AudioSwitches()> Switches;

    // Overrides of the defaults above from data; fields left out keep theirs.
    void Configure(DataReader& reader);
    // The playlist shuffle and the pitch spread draw from this seed.
    void SetSeed(uint32_t seed) { m_random.seed(seed); }

    // The mixer channel the effect plays on, or -1 when it does not play.
    int PlayEffect(const AudioClip* clip);
    // At max(volume, MinimumEffectsVolume) of the effects volume.
    int PlayEffect(const AudioClip* clip, float volume);
    void PlayMusic(int index);
    void StopMusic();
    // On a retry or restart: effects of the level being left fade out
    // quickly, so nothing from it rings on into the reloaded one; the music
    // plays on.
    void Reset();

    const std::vector<int>& MusicOrder() const { return m_musicOrder; }
    int MusicPlaying() const { return m_musicPlaying; }
    // The playlist index of the music the channel was last given, or -1.
    int CurrentTrack() const { return m_currentTrack; }
    float MasterVolume() const { return m_masterVolume; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    AudioSwitches CurrentSwitches() const { return Switches ? Switches() : AudioSwitches{}; }
    int DrawBelow(int n);
    float DrawBetween(float low, float high);
    int Play(const AudioClip* clip, float volume);
    bool HasMusic() const;

    float m_pitchNormalVariance = 0.025f;
    bool m_fadeIn = false;
    float m_fadeStartTime = 0.0f;
    float m_fadeInDuration = 5.0f;
    std::vector<int> m_musicOrder;
    int m_musicPlaying = 0;
    int m_currentTrack = -1;
    float m_masterVolume = 1.0f;
    // A generator of its own: whether sound plays must not change the game's random sequence.
    std::mt19937 m_random{0};
};

}  // namespace qw
