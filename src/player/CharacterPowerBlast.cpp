#include "player/CharacterPowerBlast.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider.h"
#include "fx/EffectsManager.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItEffects.h"
#include "player/PlayerController.h"

namespace qw {

float CharacterPowerBlast::BlastScale(float scale, float scaleMin, float scaleMax) {
    const float range = scaleMax - scaleMin;
    const float smallness = range > 0.0f ? 1.0f - (scale - scaleMin) / range : 1.0f;
    return s_explosionScale * 0.75f + smallness * s_explosionScale * 0.25f;
}

void CharacterPowerBlast::Activate() {
    PlayerController* controller = Controller();
    if (controller == nullptr || controller->Collider() == nullptr) {
        return;
    }
    const float b = BlastScale(controller->Scale(), controller->Tuning().ScaleMin, controller->Tuning().ScaleMax);
    const Vector2 centre = transform().position2D();
    PolyShatter::Blast(controller->TouchItBehaviour(), *controller->Collider(), centre, b,
                       TouchIt::s_fragmentParent.get(), PhysicsLayers::GetMask({"Object"}), false, true);
    TouchItEffects::PlaySound("EffectExplosion", s_explosionVolume);

    // The character's outline rings outwards from where it stands, in the
    // effects' own polygon explosion, and the camera shakes.
    if (EffectsManager* fx = EffectsManager::Instance()) {
        const Vector2 end = transform().localScale() * b;
        fx->PolyExplosion(controller->ShapePoints(), transform(), Vector3(1, 1, 1), Vector3(end.x, end.y, 1),
                          s_explosionDuration, nullptr, nullptr);
        fx->CameraShake(nullptr);
    }
}

}  // namespace qw
