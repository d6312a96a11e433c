#pragma once

#include <functional>

#include "ui/Widget.h"

namespace qw {

// An on/off switch: a pill with a knob that sits right (on) or left (off).
// A click flips it and reports the new state at the canvas's next frame.
class UIToggle : public Widget {
public:
    std::function<void(bool)> OnChanged;
    Color OnColor{0.98f, 0.65f, 0.16f, 1.0f};
    Color OffColor{0.78f, 0.8f, 0.84f, 1.0f};

    bool IsOn() const { return m_on; }
    void SetOn(bool on) { m_on = on; }

    bool Interactive() const override { return true; }
    void PointerUp(Vector2, bool inside) override;

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;

private:
    bool m_on = false;
};

}  // namespace qw
