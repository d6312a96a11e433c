#include "objects/TouchItEffects.h"

#include "engine/GameObject.h"
#include "engine/Trace.h"

namespace qw {

void TouchItEffects::Emit(const std::string& name) { Trace::Emit("effect", {{"name", name}}); }

void TouchItEffects::ImpactRing(GameObject& on, Vector2 point) {
    Trace::Emit("effect", {{"name", "impact_ring"}, {"object", on.name()}, {"x", point.x}, {"y", point.y}});
}

void TouchItEffects::PolyExplosion(GameObject& source, const std::function<void()>& beforeBurst,
                                   const std::function<void()>& burst) {
    Trace::Emit("effect", {{"name", "poly_explosion"}, {"object", source.name()}});
    beforeBurst();
    burst();
}

void TouchItEffects::SlowTime() { Emit("slow_time"); }

void TouchItEffects::FlashScreen() { Emit("flash"); }

void TouchItEffects::SadFace() { Emit("sad_face"); }

void TouchItEffects::ShowCollectablesFound() { Emit("collectables_found"); }

void TouchItEffects::PlaySound(const std::string& name, float volume) {
    Trace::Emit("sound", {{"name", name}, {"volume", volume}});
}

GameObject* TouchItEffects::EffectsParent() { return nullptr; }

}  // namespace qw
