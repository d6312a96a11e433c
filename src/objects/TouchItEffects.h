#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace qw {

class GameObject;

// What level objects ask of the effects, audio, face and score systems. Each
// request is written to the trace as an "effect" or "sound" event with its
// name; effects are shown by the effects manager and sounds played by the
// audio manager when there is one, the sad face by the character. The score
// display is trace-only until it exists.
class TouchItEffects {
public:
    // An expanding ring on the object at the point; a running ring is kept.
    static void ImpactRing(GameObject& on, Vector2 point);
    // The object's outline bursts outwards. beforeBurst and burst run at once,
    // inside this call: callers hand over state that lives only that long.
    static void PolyExplosion(GameObject& source, const std::function<void()>& beforeBurst,
                              const std::function<void()>& burst);
    // Slow time over a second, then resume; and a black flash of 0.75 s.
    static void SlowTime();
    // Slow time, reached over `duration`, that lasts until ResumeTime; a
    // slow motion with something waiting for its end (a death's retry) runs
    // on to that end regardless.
    static void SlowTimeHeld(float duration);
    static void ResumeTime();
    static void FlashScreen();
    // The character looks sad; the score display shows the collectables found.
    static void SadFace();
    static void ShowCollectablesFound();
    // `name` is the effect's field in the audio library ("EffectGong").
    static void PlaySound(const std::string& name, float volume);
    // Where running effects go when the object they sit on is removed: the
    // effects manager's object, or the scene root without one.
    static GameObject* EffectsParent();

private:
    static void Emit(const std::string& name);
};

}  // namespace qw
