#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/UIPanel.h"

namespace qw {

// A pressable panel with an icon and/or a label (a UIText child). A press
// shows at once (darker, sunk, no shadow); a release over the button
// clicks it, and OnClick runs at the canvas's next frame, never in the frame
// of the click. A button that cannot be used looks faded and ignores presses.
class UIButton : public UIPanel {
public:
    std::function<void()> OnClick;
    // Told at once of every click (the click sound), before OnClick runs.
    std::vector<std::function<void()>> ClickListeners;
    // The operation the layout bound it to, for the trace.
    std::string Action;
    bool Interactable = true;
    std::string Icon;
    Color IconColor = Color::White();
    // The icon's side as a fraction of the button's shorter side.
    float IconFraction = 0.56f;
    // The keyboard has reached it: a ring around it shows so.
    bool Focused = false;
    Color FocusColor = Color::White();

    static constexpr float s_pressedDarken = 0.82f;
    static constexpr float s_disabledAlpha = 0.45f;
    static constexpr float s_pressedSink = 3.0f;
    static constexpr float s_focusRing = 6.0f;  // reference pixels

    bool IsPressed() const { return m_pressed; }
    // What a release over the button does (also the script's click).
    void Click();

    bool Interactive() const override { return Interactable; }
    void PointerDown(Vector2) override;
    void PointerUp(Vector2, bool inside) override;

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;

private:
    bool m_pressed = false;
};

}  // namespace qw
