/*
 * Forwards Reset, which fades out sounding effects while the music plays on.
 */
#include "fx/AudioFlowAdapter.h"

#include "fx/AudioManager.h"

namespace qw {

void AudioFlowAdapter::Reset() { m_audio.Reset(); }

}  // namespace qw
