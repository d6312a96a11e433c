/*
 * Holds the character up with a FloatForce component that Activate adds and Deactivate destroys,
 * and swaps the renderer's material to match. Awake has to find the renderer first; without it the
 * look stays as it is while the force still works.
 */
#include "player/CharacterPowerFloat.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "level/LevelManager.h"
#include "objects/FloatForce.h"
#include "objects/PolyCreate.h"
#include "objects/TouchItMaterial.h"

namespace qw {

namespace {

void ShowLook(MeshRenderer* renderer, const std::shared_ptr<const TouchItMaterial>& material) {
    if (renderer != nullptr && material) {
        PolyCreate::ApplyLook(*renderer, material->Material);
    }
}

const TouchItMaterialList* Materials() {
    const LevelManager* levels = LevelManager::Instance();
    return levels != nullptr ? &levels->MaterialList : nullptr;
}

}  // namespace

void CharacterPowerFloat::Awake() { m_renderer = RefTo(gameObject().GetComponent<MeshRenderer>()); }

void CharacterPowerFloat::Activate() {
    CharacterPower::Activate();
    auto* force = gameObject().AddComponent<FloatForce>();
    force->ForceMultiplier = s_forceMultiplier;
    force->Activate();
    m_force = RefTo(force);
    if (const TouchItMaterialList* materials = Materials()) {
        ShowLook(m_renderer.get(), materials->StickyMaterial);
    }
}

void CharacterPowerFloat::Deactivate(const Completion& onComplete) {
    if (FloatForce* force = m_force.get()) {
        gameObject().DestroyComponent(force);
    }
    m_force.reset();
    if (const TouchItMaterialList* materials = Materials()) {
        ShowLook(m_renderer.get(), materials->NormalMaterial);
    }
    // The base call comes last because it runs onComplete, which must not start before the force
    // is given up and the normal look is back.
    CharacterPower::Deactivate(onComplete);
}

}  // namespace qw
