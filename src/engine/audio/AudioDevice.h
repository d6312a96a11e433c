#pragma once

#include <string>

namespace qw {

// The mixer over SDL's audio device: 44.1 kHz stereo, a music stream and
// kEffectChannels channels for overlapping effects. Without an open device
// nothing loads or plays, and the game runs silent.
class AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kEffectChannels = 16;

    // Opens the device on SDL's chosen audio driver; false (logged) when there is none.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // From now until Close, everything the mixer plays is also written to a
    // 16-bit WAV file at `path`. False (logged) when it cannot be written.
    static bool StartRecording(const std::string& path);
    static bool IsRecording();
};

}  // namespace qw
