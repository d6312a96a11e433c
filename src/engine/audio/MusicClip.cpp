/*
 * Opens a music file through the mixer and frees the handle when the clip is destroyed while the
 * device is open.
 */
#include "engine/audio/MusicClip.h"

#include <SDL.h>

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"

namespace qw {

std::shared_ptr<MusicClip> MusicClip::Load(const std::string& relativePath) {
    auto clip = std::make_shared<MusicClip>(relativePath);
    // Without a device the library may not be loaded, and MixerLibrary::Get would throw.
    if (!AudioDevice::IsOpen()) {
        return clip;
    }
    const std::string path = Resources::PathOf(relativePath).string();
    // An empty path counts as a failed load.
    clip->m_music = path.empty() ? nullptr : MixerLibrary::Get().LoadMUS(path.c_str());
    if (clip->m_music == nullptr) {
        Logger::LogError("Cannot load the music " + relativePath + ": " + SDL_GetError());
    }
    return clip;
}

MusicClip::~MusicClip() {
    if (m_music != nullptr && AudioDevice::IsOpen()) {
        MixerLibrary::Get().FreeMusic(m_music);
    }
}

}  // namespace qw
