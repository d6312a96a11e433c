/*
 * Shatters objects near the character and shows the blast. Activate takes the size and tuning from
 * the controller and uses one factor from BlastScale for both the shatter and the outline's end
 * size, so the two grow together.
 */
#include "player/CharacterPowerBlast.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider.h"
#include "fx/EffectsManager.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItEffects.h"
#include "player/CharacterTuning.h"
#include "player/PlayerController.h"

namespace qw {

float CharacterPowerBlast::BlastScale(float scale, const CharacterTuning& tuning) {
    const float range = tuning.ScaleMax - tuning.ScaleMin;
    // Runs from 1 at ScaleMin to 0 at ScaleMax. With a range of 1 to 3 and an ExplosionScale of 4,
    // scale 2 gives 0.5 and a result of 3 + 0.5 = 3.5. An empty range counts as the smallest size,
    // which avoids dividing by zero.
    const float smallness = range > 0.0f ? 1.0f - (scale - tuning.ScaleMin) / range : 1.0f;
    const float size = tuning.Blast.ExplosionScale;
    return size * 0.75f + smallness * size * 0.25f;
}

void CharacterPowerBlast::Activate() {
    PlayerController* controller = Controller();
    if (controller == nullptr || controller->Collider() == nullptr) {
        return;
    }
    const CharacterTuning& tuning = controller->Tuning();
    const float b = BlastScale(controller->Scale(), tuning);
    const Vector2 centre = transform().position2D();
    PolyShatter::Blast(controller->TouchItBehaviour(), *controller->Collider(), centre, b,
                       TouchIt::s_fragmentParent.get(), PhysicsLayers::GetMask({"Object"}), false, true);
    TouchItEffects::PlaySound("EffectExplosion", tuning.Blast.ExplosionVolume);

    // The character's outline rings outwards from where it stands, in the
    // effects' own polygon explosion, and the camera shakes.
    if (EffectsManager* fx = EffectsManager::Instance()) {
        const Vector2 end = transform().localScale() * b;
        fx->PolyExplosion(controller->ShapePoints(), transform(), Vector3(1, 1, 1), Vector3(end.x, end.y, 1),
                          tuning.Blast.ExplosionDuration, nullptr, nullptr);
        fx->CameraShake(nullptr);
    }
}

}  // namespace qw
