#pragma once

#include "flow/FlowAudio.h"

namespace qw {

class AudioManager;

// What the game flow asks of the audio, passed on to the audio manager.
class AudioFlowAdapter : public FlowAudio {
public:
    explicit AudioFlowAdapter(AudioManager& audio) : m_audio(audio) {}

    void Reset() override;

private:
    AudioManager& m_audio;
};

}  // namespace qw
