#pragma once

#include "engine/Hook.h"

namespace qw {

class GameObject;

// What level objects ask of the character. The player manager connects
// itself while it is in the scene; with none connected the requests do
// nothing.
class TouchItCharacter : public Hook<TouchItCharacter> {
public:
    virtual ~TouchItCharacter() = default;

    // The character dies (lost beyond reach, or taken by a destruction zone).
    virtual void KillCharacter() = 0;
    // The object is the character or what it is attached to.
    virtual bool IsCharacterOrCarrier(const GameObject& object) const = 0;
    // The character's face turns sad.
    virtual void MakeFaceSad() = 0;
};

}  // namespace qw
