#pragma once

namespace qw {

// What the character's face shows.
enum class PlayerFaceExpression { Normal = 0, Smile = 1, Hit = 2, Yell = 3, Blink = 4, Sad = 5 };

}  // namespace qw
