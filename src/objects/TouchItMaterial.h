#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "objects/TouchItGadget.h"
#include "objects/TouchItMaterialLook.h"
#include "objects/TouchItMaterialPhysics.h"

namespace qw {

// How an object looks and behaves; a section object names one by its
// position in TouchItMaterialList::Materials.
struct TouchItMaterial {
    std::string Name;

    std::shared_ptr<const TouchItMaterialLook> Material;           // none: the mesh is not drawn
    std::shared_ptr<const TouchItMaterialLook> AlternateMaterial;  // pressed / toggled-on look
    bool HasBorder = false;
    float BorderWidth = 0.15f;
    Color BorderColor = Color::Clear();
    Color MoveableBorderColor = Color::Clear();
    Color AnimatedBorderColor = Color::Clear();
    Color AlternateBorderColor = Color::Clear();
    std::shared_ptr<const TouchItMaterialPhysics> PhysicsMaterial;  // none: no collider
    float Density = 1.0f;
    bool HasAnimatedBorder = false;
    bool IsExplosive = false;
    bool IsShatterable = false;
    bool IsDontTouchIt = false;
    bool IsFloating = false;
    bool IsTrigger = false;
    bool IsMovable = false;
    bool IsNonReactive = false;
    bool IsNoDraw = false;
    bool IsChippable = false;
    bool IsStickable = false;
    bool IsChain = false;
    bool IsGoal = false;
    bool IsCollectable = false;
    bool NoCollision = false;
    bool NoCollider = false;
    bool IsSwitch = false;
    bool IsButton = false;
    bool IsToggleButton = false;
    bool NoFragmentBorder = false;
    bool ForceFragmentBorder = false;
    bool EnableDoubleJump = false;
    bool ImpactParticles = false;
    bool ImpactSparks = false;
    float GravityScale = 1.0f;
    float ZOffset = 0.0f;
    float TextureSize = 1.0f;
    Vector2 TextureOffset;
    float ShatterForce = 0.0f;
    Vector2 TriggerVelocity;
    TouchItGadget Gadget;  // Type None: no gadget
};

}  // namespace qw
