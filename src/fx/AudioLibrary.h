#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SingletonComponent.h"

namespace qw {

class AudioClip;
class DataReader;
class MusicClip;

// The game's sound clips: the music playlist and the effects.
class AudioLibrary : public SingletonComponent<AudioLibrary> {
public:
    std::vector<std::shared_ptr<MusicClip>> Music;
    std::shared_ptr<AudioClip> EffectCameraShutter;
    std::shared_ptr<AudioClip> EffectClick;
    std::shared_ptr<AudioClip> EffectClick2;
    std::shared_ptr<AudioClip> EffectShatter;
    std::shared_ptr<AudioClip> EffectShatter2;
    std::shared_ptr<AudioClip> EffectCollision;
    std::shared_ptr<AudioClip> EffectExplosion;
    std::shared_ptr<AudioClip> EffectGong;
    std::shared_ptr<AudioClip> EffectBlip;

    // Loads the clips the data names: "Music" (a list of files) and one file
    // per effect, under resources/. Every effect must be named.
    void Load(DataReader& reader);
    // The effect of that field name ("EffectGong"), or null for a name that is none.
    const AudioClip* Effect(std::string_view name) const;
};

}  // namespace qw
