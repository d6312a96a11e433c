#pragma once

#include "engine/Component.h"

namespace qw {

// Gives the button on its scene object the standard click sound.
class PlaySoundOnClick : public Component {
public:
    // The click sound itself, as the listener plays it.
    static void PlayClick();

    void Start() override;
};

}  // namespace qw
