#pragma once

namespace qw {

// What a tutorial figure waits for the player to do.
enum class TutorialType { None = 0, WaitForSlingshot = 1, WaitForStickUnStick = 2, WaitForResize = 3 };

const char* ToString(TutorialType type);

}  // namespace qw
