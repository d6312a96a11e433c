#include "level/LevelCharacter.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "player/PlayerManager.h"

namespace qw {

bool LevelCharacter::IsCharacter(const Collider& collider) {
    return collider.gameObject().layer() == PhysicsLayers::NameToLayer("Characters");
}

GameObject* LevelCharacter::Current() {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->Player() : nullptr;
}

}  // namespace qw
