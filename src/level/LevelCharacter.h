#pragma once

namespace qw {

class Collider;
class GameObject;

// How level behaviours recognise the character.
class LevelCharacter {
public:
    // The collider is one of the character's (it is on the "Characters" layer).
    static bool IsCharacter(const Collider& collider);
    // The current character, or null between a death and the respawn.
    static GameObject* Current();
};

}  // namespace qw
