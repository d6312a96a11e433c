/*
 * Loads the SDL_mixer shared library at run time and keeps its functions in one table of pointers.
 * Load resolves them by name into a local table and copies that to s_api only when each was found,
 * so Get never hands out a partly filled one. Load must succeed before Get is called; after that,
 * further calls to Load return at once.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <stdexcept>

namespace qw {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

MixerLibrary::Api s_api{};
bool s_loaded = false;

// F is deduced from the table field, so the untyped address takes on the type SDL_mixer's header
// declares for that function.
template <typename F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

}  // namespace

bool MixerLibrary::Load() {
    if (s_loaded) {
        return true;
    }
    void* library = SDL_LoadObject(kLibrary);
    if (library == nullptr) {
        return false;
    }
    MixerLibrary::Api api{};
    // The chain stops at the first name that is missing.
    const bool all = Resolve(library, "Mix_Init", api.Init) && Resolve(library, "Mix_Quit", api.Quit) &&
                     Resolve(library, "Mix_OpenAudio", api.OpenAudio) &&
                     Resolve(library, "Mix_CloseAudio", api.CloseAudio) &&
                     Resolve(library, "Mix_QuerySpec", api.QuerySpec) &&
                     Resolve(library, "Mix_AllocateChannels", api.AllocateChannels) &&
                     Resolve(library, "Mix_SetPostMix", api.SetPostMix) &&
                     Resolve(library, "Mix_LoadWAV_RW", api.LoadWAV_RW) &&
                     Resolve(library, "Mix_QuickLoad_RAW", api.QuickLoad_RAW) &&
                     Resolve(library, "Mix_FreeChunk", api.FreeChunk) && Resolve(library, "Mix_LoadMUS", api.LoadMUS) &&
                     Resolve(library, "Mix_FreeMusic", api.FreeMusic) &&
                     Resolve(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &&
                     Resolve(library, "Mix_Playing", api.Playing) && Resolve(library, "Mix_GetChunk", api.GetChunk) &&
                     Resolve(library, "Mix_Volume", api.Volume) &&
                     Resolve(library, "Mix_HaltChannel", api.HaltChannel) &&
                     Resolve(library, "Mix_FadeOutChannel", api.FadeOutChannel) &&
                     Resolve(library, "Mix_PlayMusic", api.PlayMusic) &&
                     Resolve(library, "Mix_PlayingMusic", api.PlayingMusic) &&
                     Resolve(library, "Mix_VolumeMusic", api.VolumeMusic) &&
                     Resolve(library, "Mix_HaltMusic", api.HaltMusic);
    if (!all) {
        // No pointer from the local table was stored, so the library can be unloaded, and a later
        // Load starts afresh.
        SDL_UnloadObject(library);
        return false;
    }
    s_api = api;
    s_loaded = true;
    return true;
}

const MixerLibrary::Api& MixerLibrary::Get() {
    // Before a successful Load the table holds only null pointers, so early use throws here
    // instead of calling through one.
    if (!s_loaded) {
        throw std::logic_error("The mixer library is used before it is loaded");
    }
    return s_api;
}

}  // namespace qw
