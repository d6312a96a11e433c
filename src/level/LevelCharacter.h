#pragma once

#include <string>

#include "engine/Hook.h"
#include "engine/Math.h"

namespace qw {

class Collider;
class GameObject;

// What the level asks of the character's owner: the character itself, a
// new one at a save point, and the collectables of the run, banked at a
// checkpoint or cleared on a reload. The player manager connects itself;
// with none connected there is no character.
class LevelCharacter : public Hook<LevelCharacter> {
public:
    virtual ~LevelCharacter() = default;

    // The current character, or null between a death and the respawn.
    virtual GameObject* Character() const = 0;
    // Replaces the character with a new one at position under parent, taking
    // the modifiers of the run.
    virtual void RespawnCharacter(GameObject& parent, Vector2 position) = 0;
    // The collectables picked up since the last checkpoint are kept (a checkpoint was reached).
    virtual void StoreCollectables() = 0;
    // Forgets the new collectables, and the banked ones too unless onlyNew.
    virtual void ClearCollectables(bool onlyNew) = 0;
    virtual bool IsSavedCollectable(const std::string& id) const = 0;

    // The collider is one of the character's (it is on the "Characters" layer).
    static bool IsCharacter(const Collider& collider);
    // The connected owner's character, or null.
    static GameObject* Current();
};

}  // namespace qw
