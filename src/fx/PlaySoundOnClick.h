#pragma once

#include <functional>

#include "engine/Component.h"

namespace qw {

class GameObject;

// Gives the button on its scene object the standard click sound.
class PlaySoundOnClick : public Component {
public:
    // Filled by the interface layer: adds `listener` to the clicks of the
    // object's button; false when the object has no button.
    static inline std::function<bool(GameObject&, std::function<void()>)> s_addClickListener;

    // The click sound itself, as the listener plays it.
    static void PlayClick();

    void Start() override;
};

}  // namespace qw
