#pragma once

#include <functional>

namespace qw {

class GameObject;

// What level objects ask of the character. The player fills these while it
// is in the scene; with none, the requests do nothing.
struct TouchItCharacter {
    // The character dies (lost beyond reach, or taken by a destruction zone).
    static inline std::function<void()> Kill;
    // The object is the character or what it is attached to.
    static inline std::function<bool(const GameObject&)> IsCharacterOrCarrier;
    // The character's face turns sad.
    static inline std::function<void()> SadFace;
};

}  // namespace qw
