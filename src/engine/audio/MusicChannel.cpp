/*
 * Plays one piece of music at a time and shares ownership of its clip for as long as the mixer
 * streams from it.
 */
#include "engine/audio/MusicChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/MusicClip.h"

namespace qw {

void MusicChannel::Play(const std::shared_ptr<MusicClip>& clip, bool loop) {
    Stop();
    m_clip = clip;
    if (AudioDevice::IsOpen() && clip && !clip->empty()) {
        MixerLibrary::Get().PlayMusic(clip->music(), loop ? -1 : 1);
    }
}

void MusicChannel::Stop() {
    if (AudioDevice::IsOpen() && MixerLibrary::Get().PlayingMusic() != 0) {
        MixerLibrary::Get().HaltMusic();
    }
    // The clip is let go only after the halt, since this may free the music.
    m_clip.reset();
}

bool MusicChannel::IsPlaying() const { return AudioDevice::IsOpen() && MixerLibrary::Get().PlayingMusic() != 0; }

void MusicChannel::SetVolume(float volume) {
    // 0.5 becomes 64 of 128. m_volume changes only when the mixer was told, so a volume set
    // without a device does not block a later call.
    const int v = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // Only a change goes to the mixer, which takes its lock for it.
    if (v != m_volume && AudioDevice::IsOpen()) {
        MixerLibrary::Get().VolumeMusic(v);
        m_volume = v;
    }
}

}  // namespace qw
