/*
 * Fills the sound library from data and finds effects by name. One table ties names to members,
 * and both loading and lookup walk it, so a name accepted by one is known to the other.
 */
#include "fx/AudioLibrary.h"

#include <utility>

#include "engine/DataReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicClip.h"

namespace qw {

namespace {

using EffectField = std::shared_ptr<AudioClip> AudioLibrary::*;

// A new effect needs a row here as well as its member; without the row it is neither loaded nor
// found.
const std::pair<const char*, EffectField> kEffects[] = {
    {"EffectCameraShutter", &AudioLibrary::EffectCameraShutter},
    {"EffectClick", &AudioLibrary::EffectClick},
    {"EffectClick2", &AudioLibrary::EffectClick2},
    {"EffectShatter", &AudioLibrary::EffectShatter},
    {"EffectShatter2", &AudioLibrary::EffectShatter2},
    {"EffectCollision", &AudioLibrary::EffectCollision},
    {"EffectExplosion", &AudioLibrary::EffectExplosion},
    {"EffectGong", &AudioLibrary::EffectGong},
    {"EffectBlip", &AudioLibrary::EffectBlip},
};

}  // namespace

void AudioLibrary::Load(DataReader& reader) {
    std::vector<std::string> music;
    reader.Read("Music", music, true);
    if (music.empty()) {
        reader.Fail("Music", "expected at least one track");
    }
    // Emptied first, so a second Load replaces the playlist instead of adding to it.
    Music.clear();
    for (const std::string& file : music) {
        Music.push_back(MusicClip::Load(file));
    }
    for (const auto& [name, field] : kEffects) {
        std::string file;
        reader.Read(name, file, true);
        this->*field = AudioClip::Load(file);
    }
    reader.Finish();
}

const AudioClip* AudioLibrary::Effect(std::string_view name) const {
    for (const auto& [fieldName, field] : kEffects) {
        if (name == fieldName) {
            return (this->*field).get();
        }
    }
    return nullptr;
}

}  // namespace qw
