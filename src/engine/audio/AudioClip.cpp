/*
 * Loads a sound through the mixer and frees it again; without an open device a clip stays empty
 * and reports a length of zero.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"

namespace qw {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relativePath) {
    auto clip = std::make_shared<AudioClip>(relativePath);
    // This test also comes before MixerLibrary::Get, which throws while the library is not loaded.
    if (!AudioDevice::IsOpen()) {
        return clip;
    }
    const std::string path = Resources::PathOf(relativePath).string();
    clip->m_chunk = path.empty() ? nullptr : MixerLibrary::Get().LoadWAV(path.c_str());
    if (clip->m_chunk == nullptr) {
        Logger::LogError("Cannot load the sound " + relativePath + ": " + SDL_GetError());
    }
    return clip;
}

AudioClip::~AudioClip() {
    if (m_chunk != nullptr && AudioDevice::IsOpen()) {
        MixerLibrary::Get().FreeChunk(m_chunk);
    }
}

// For example, 176400 bytes at 4 bytes a frame and 44100 frames a second last one second.
float AudioClip::length() const {
    if (m_chunk == nullptr) {
        return 0.0f;
    }
    // 16-bit stereo at the device's rate.
    return static_cast<float>(m_chunk->alen) / (4.0f * AudioDevice::kRate);
}

}  // namespace qw
