#include "player/CharacterPowerBlast.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider.h"
#include "fx/ExplosionEffect.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "objects/TouchItEffects.h"
#include "player/CharacterPowerResize.h"
#include "player/PlayerController.h"

namespace qw {

float CharacterPowerBlast::BlastScale(float scale) {
    const float range = CharacterPowerResize::s_scaleMax - CharacterPowerResize::s_scaleMin;
    const float smallness = range > 0.0f ? 1.0f - (scale - CharacterPowerResize::s_scaleMin) / range : 1.0f;
    return s_explosionScale * 0.75f + smallness * s_explosionScale * 0.25f;
}

void CharacterPowerBlast::Activate() {
    PlayerController* controller = Controller();
    if (controller == nullptr || controller->Collider() == nullptr) {
        return;
    }
    const float b = BlastScale(controller->Scale());
    const Vector2 centre = transform().position2D();
    PolyShatter::Blast(controller->TouchItBehaviour(), *controller->Collider(), centre, b,
                       TouchIt::s_fragmentParent.get(), PhysicsLayers::GetMask({"Object"}), false, true);
    TouchItEffects::PlaySound("EffectExplosion", s_explosionVolume);

    // The character's outline rings outwards from where it stands.
    GameObject* ring = gameObject().scene().CreateObject("PolyExplosion", TouchIt::s_fragmentParent.get());
    ring->transform().SetPosition(Vector3(centre, 1.0f));
    ring->transform().SetRotation(transform().rotation());
    auto* effect = ring->AddComponent<ExplosionEffect>();
    const Color white = Color::White();
    effect->ExplodePoly(controller->ShapePoints(), {1.0f, 1.0f}, transform().localScale() * b, white,
                        white.WithAlpha(0.0f), s_outlineWidth, s_outlineWidth, nullptr, s_explosionDuration, nullptr,
                        [ring] { ring->Destroy(); });
}

}  // namespace qw
