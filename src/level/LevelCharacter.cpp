/*
 * Recognises the character by its physics layer and reaches the current one through the connected
 * owner, giving null when none is connected.
 */
#include "level/LevelCharacter.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"

namespace qw {

bool LevelCharacter::IsCharacter(const Collider& collider) {
    return collider.gameObject().layer() == PhysicsLayers::NameToLayer("Characters");
}

GameObject* LevelCharacter::Current() { return Connected() != nullptr ? Connected()->Character() : nullptr; }

}  // namespace qw
