#pragma once

#include <functional>

#include "engine/Component.h"

namespace qw {

class UIButton;
class Widget;

// A button that is on or off, on the button's object. OffGraphic and
// OffObject show while it is off, OnObject while it is on. With
// ToggleOnClick a click flips it; OnToggle then hears the new state, at the
// canvas's next frame like every click.
class ToggleButton : public Component {
public:
    Widget* OffGraphic = nullptr;
    Widget* OnObject = nullptr;
    Widget* OffObject = nullptr;
    bool ToggleOnClick = true;
    std::function<void(bool)> OnToggle;

    // Takes over the button's click.
    void Bind(UIButton& button);
    bool IsOn() const { return m_on; }
    // Sets the state and its look; OnToggle is not told.
    void SetToggle(bool on);

private:
    void Clicked();
    void Refresh();

    bool m_on = false;
};

}  // namespace qw
