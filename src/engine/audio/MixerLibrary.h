#pragma once

#include <SDL_mixer.h>

namespace qw {

// SDL_mixer, loaded the first time audio opens instead of with the program:
// its decoders and synthesizer bring fourteen more libraries, which a
// silent headless run would otherwise load (and relocate) at every start.
class MixerLibrary {
public:
    // The mixer's functions the game calls.
    struct Api {
        decltype(&Mix_Init) Init;
        decltype(&Mix_Quit) Quit;
        decltype(&Mix_OpenAudio) OpenAudio;
        decltype(&Mix_CloseAudio) CloseAudio;
        decltype(&Mix_QuerySpec) QuerySpec;
        decltype(&Mix_AllocateChannels) AllocateChannels;
        decltype(&Mix_SetPostMix) SetPostMix;
        decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
        decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
        decltype(&Mix_FreeChunk) FreeChunk;
        decltype(&Mix_LoadMUS) LoadMUS;
        decltype(&Mix_FreeMusic) FreeMusic;
        decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
        decltype(&Mix_Playing) Playing;
        decltype(&Mix_GetChunk) GetChunk;
        decltype(&Mix_Volume) Volume;
        decltype(&Mix_HaltChannel) HaltChannel;
        decltype(&Mix_FadeOutChannel) FadeOutChannel;
        decltype(&Mix_PlayMusic) PlayMusic;
        decltype(&Mix_PlayingMusic) PlayingMusic;
        decltype(&Mix_VolumeMusic) VolumeMusic;
        decltype(&Mix_HaltMusic) HaltMusic;

        // A WAV file whole in memory, or null (SDL_GetError says why).
        Mix_Chunk* LoadWAV(const char* path) const { return LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1); }
    };

    // Loads the library once; false (SDL_GetError says why) when it or one
    // of its functions is missing. The library stays loaded to the end.
    static bool Load();
    // The functions; only after Load returned true.
    static const Api& Get();
};

}  // namespace qw
