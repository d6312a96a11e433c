/*
 * Writes a trace event for each request first, then passes the request to whichever manager or
 * character is present. The trace therefore records what was asked for even when nothing could be
 * shown or played. No state is kept here: managers are looked up again on every call, and a
 * missing one is skipped. PolyExplosion differs in that its callbacks must run whether or not an
 * effect can be shown.
 */
#include "objects/TouchItEffects.h"

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/physics/PolygonCollider.h"
#include "flow/DataManager.h"
#include "fx/AudioLibrary.h"
#include "fx/AudioManager.h"
#include "fx/EffectsManager.h"
#include "objects/TouchIt.h"
#include "objects/TouchItCharacter.h"
#include "objects/TouchItTuning.h"

namespace qw {

void TouchItEffects::Emit(const std::string& name) { Trace::Emit("effect", {{"name", name}}); }

void TouchItEffects::ImpactRing(GameObject& on, Vector2 point) {
    Trace::Emit("effect", {{"name", "impact_ring"}, {"object", on.name()}, {"x", point.x}, {"y", point.y}});
    EffectsManager* effects = EffectsManager::Instance();
    TouchIt* ti = on.GetComponent<TouchIt>();
    // An object without a TouchIt gets the trace event but no ring.
    if (effects != nullptr && ti != nullptr) {
        const TouchItTuning& tuning = TouchItTuning::Game();
        // The ring grows in x and y from 1 to RingEndScale, while z stays at 1.
        effects->ImpactRing(on, Vector3(point), Vector3(1, 1, 1), Vector3(tuning.RingEndScale, tuning.RingEndScale, 1),
                            tuning.RingDuration, false, {});
    }
}

void TouchItEffects::PolyExplosion(GameObject& source, const std::function<void()>& beforeBurst,
                                   const std::function<void()>& burst) {
    Trace::Emit("effect", {{"name", "poly_explosion"}, {"object", source.name()}});
    const TouchIt* ti = source.GetComponent<TouchIt>();
    // The count is checked because path 0 is read below; a missing or empty collider drops through
    // to the direct calls at the end.
    if (EffectsManager* effects = EffectsManager::Instance();
        effects != nullptr && ti != nullptr && ti->Collider && ti->Collider->pathCount() > 0) {
        const TouchItTuning& tuning = TouchItTuning::Game();
        const Vector3 end(tuning.ExplosionEndScale, tuning.ExplosionEndScale, tuning.ExplosionEndScale);
        // The neighbours burst when the outline has spread.
        if (effects->PolyExplosion(ti->Collider->GetPath(0), source.transform(), Vector3(1, 1, 1), end,
                                   tuning.ExplosionDuration, beforeBurst, burst)) {
            // Once the effect has accepted the callbacks, falling through would run them a second
            // time.
            return;
        }
    }
    // No effect to carry them (a chain of explosions can use up the pool):
    // the neighbours still burst, at once.
    beforeBurst();
    burst();
}

void TouchItEffects::SlowTime() {
    Emit("slow_time");
    if (EffectsManager* effects = EffectsManager::Instance()) {
        // A callback, even an empty one, is what brings normal time back.
        effects->SlowTime(TouchItTuning::Game().LossSlowTime, 0.0f, [] {});
    }
}

// Traced under the same name as SlowTime, so the trace alone doesn't tell a held slowdown from a
// timed one.
void TouchItEffects::SlowTimeHeld(float duration) {
    Emit("slow_time");
    if (EffectsManager* effects = EffectsManager::Instance()) {
        // The empty callback is the difference from SlowTime: normal time waits for
        // ReleaseHeldTime.
        effects->SlowTime(duration, 0.0f, {});
    }
}

void TouchItEffects::ResumeTime() {
    Emit("resume_time");
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->ReleaseHeldTime();
    }
}

void TouchItEffects::FlashScreen() {
    Emit("flash");
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->ScreenFlash(DataManager::ScreenFlashes().CollectableLost, TouchItTuning::Game().LossFlashDuration);
    }
}

void TouchItEffects::SadFace() {
    Emit("sad_face");
    if (TouchItCharacter* character = TouchItCharacter::Connected()) {
        character->MakeFaceSad();
    }
}

void TouchItEffects::ShowCollectablesFound() { Emit("collectables_found"); }

void TouchItEffects::PlaySound(const std::string& name, float volume) {
    Trace::Emit("sound", {{"name", name}, {"volume", volume}});
    const AudioLibrary* library = AudioLibrary::Instance();
    // Both are needed, the library to find the sound by name and the manager to play it; with
    // either absent the request is only traced.
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
        audio->PlayEffect(library->Effect(name), volume);
    }
}

GameObject* TouchItEffects::EffectsParent() {
    EffectsManager* effects = EffectsManager::Instance();
    return effects != nullptr ? &effects->gameObject() : nullptr;
}

}  // namespace qw
