#pragma once

#include "ControllerScene.h"

namespace qw::test {

// A character stuck to wide flat ground whose top is at y 0.
struct GroundedCharacter : ControllerScene {
    GroundedCharacter() {
        Block("Ground", {0, -1}, {60, 2});
        character = &Spawn({0, 1});
    }
    PlayerController* character = nullptr;
};

}  // namespace qw::test
