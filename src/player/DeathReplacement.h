#pragma once

#include "engine/Hook.h"

namespace qw {

class PlayerController;
struct Collision;

// Takes the character's death instead of the shatter and retry, for scenes
// that only count deaths; none is connected in the game.
class DeathReplacement : public Hook<DeathReplacement> {
public:
    virtual ~DeathReplacement() = default;

    virtual void Killed(PlayerController& character, const Collision* collision) = 0;
};

}  // namespace qw
