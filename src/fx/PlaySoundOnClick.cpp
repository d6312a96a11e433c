/*
 * Hooks a click listener to the component's object at start, which plays the library's click
 * effect.
 */
#include "fx/PlaySoundOnClick.h"

#include "engine/Trace.h"
#include "fx/AudioLibrary.h"
#include "fx/ButtonClicks.h"
#include "fx/AudioManager.h"

namespace qw {

void PlaySoundOnClick::PlayClick() {
    // The trace goes out first, so a click is recorded even when no sound can play.
    Trace::Emit("sound", {{"name", "EffectClick"}});
    const AudioLibrary* library = AudioLibrary::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
        audio->PlayEffect(library->EffectClick.get());
    }
}

void PlaySoundOnClick::Start() {
    if (ButtonClicks* clicks = ButtonClicks::Connected()) {
        clicks->AddClickListener(gameObject(), [] { PlayClick(); });
    }
}

}  // namespace qw
