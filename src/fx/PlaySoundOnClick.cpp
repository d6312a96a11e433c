#include "fx/PlaySoundOnClick.h"

#include "engine/Trace.h"
#include "fx/AudioLibrary.h"
#include "fx/AudioManager.h"

namespace qw {

void PlaySoundOnClick::PlayClick() {
    Trace::Emit("sound", {{"name", "EffectClick"}});
    const AudioLibrary* library = AudioLibrary::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
        audio->PlayEffect(library->EffectClick.get());
    }
}

void PlaySoundOnClick::Start() {
    if (s_addClickListener) {
        s_addClickListener(gameObject(), [] { PlayClick(); });
    }
}

}  // namespace qw
