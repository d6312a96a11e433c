#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"

namespace qw {

class Component;
class UIButton;

// The button the arrow keys have reached on a screen, ringed so the player
// sees it, and Enter to press it. A step goes to the nearest button whose
// centre lies that way (within 45 degrees of the arrow), preferring one in
// line with the focus.
class KeyboardFocus {
public:
    // Nullptr when nothing has the focus or it can no longer be pressed.
    UIButton* Focused() const;
    void Focus(UIButton* button);
    void Clear();
    // One step by (dx, dy) among the candidates; with nothing focused it
    // takes `first` instead. False when no candidate lies that way.
    bool Step(int dx, int dy, const std::vector<UIButton*>& candidates, UIButton* first);
    // Presses the focused button; false when there is none.
    bool Activate() const;

    Color FocusColor{0.96f, 0.65f, 0.14f, 1.0f};

private:
    std::weak_ptr<Component> m_focused;
};

}  // namespace qw
