#pragma once

#include <functional>

#include "engine/Hook.h"

namespace qw {

class GameObject;

// How a sound reaches the clicks of a button, which the interface above
// owns. The interface connects itself; with none connected nothing clicks.
class ButtonClicks : public Hook<ButtonClicks> {
public:
    virtual ~ButtonClicks() = default;

    // Adds listener to the clicks of the object's button; false when the
    // object has no button.
    virtual bool AddClickListener(GameObject& object, std::function<void()> listener) = 0;
};

}  // namespace qw
