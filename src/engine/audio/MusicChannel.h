#pragma once

#include <memory>

namespace qw {

class MusicClip;

// The one music stream of the mixer.
class MusicChannel {
public:
    // Plays the clip from its start, once or repeating without a gap.
    void Play(const std::shared_ptr<MusicClip>& clip, bool loop);
    void Stop();
    bool IsPlaying() const;
    // 0..1; applied at once, also to music already playing.
    void SetVolume(float volume);
    const std::shared_ptr<MusicClip>& clip() const { return m_clip; }

private:
    std::shared_ptr<MusicClip> m_clip;
    int m_volume = -1;
};

}  // namespace qw
