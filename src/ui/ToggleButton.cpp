/*
 * Keeps one on/off flag and shows or hides up to three optional widgets to match it, at binding
 * and after a change.
 */
#include "ui/ToggleButton.h"

#include "ui/UIButton.h"
#include "ui/Widget.h"

namespace qw {

void ToggleButton::Bind(UIButton& button) {
    button.OnClick = [this] { Clicked(); };
    Refresh();
}

void ToggleButton::SetToggle(bool on) {
    m_on = on;
    Refresh();
}

void ToggleButton::Clicked() {
    if (ToggleOnClick) {
        SetToggle(!m_on);
    }
    // Runs with ToggleOnClick off too, then passing the unchanged state.
    if (OnToggle) {
        OnToggle(m_on);
    }
}

void ToggleButton::Refresh() {
    for (Widget* offPart : {OffGraphic, OffObject}) {
        if (offPart != nullptr) {
            offPart->SetShown(!m_on, false);
        }
    }
    if (OnObject != nullptr) {
        OnObject->SetShown(m_on, false);
    }
}

}  // namespace qw
