/*
 * Flips an on/off state when the pointer is released inside the widget, and draws it as a pill
 * with a knob. OnChanged runs later through the canvas, and only for clicks: SetOn changes the
 * state silently.
 */
#include "ui/UIToggle.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "ui/UIArt.h"
#include "ui/UICanvas.h"

namespace qw {

void UIToggle::PointerUp(Vector2, bool inside) {
    if (!inside) {
        return;
    }
    m_on = !m_on;
    Trace::Emit("click", {{"widget", name()}, {"on", m_on}});
    UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>();
    if (OnChanged && canvas != nullptr) {
        // The state is captured at the click, so a later flip doesn't alter this report. The weak
        // pointer is tested before OnChanged because the toggle may be gone by then.
        canvas->Defer([this, on = m_on, alive = weak_from_this()] {
            if (!alive.expired() && OnChanged) {
                OnChanged(on);
            }
        });
    }
}

void UIToggle::DrawWidget(DrawList& list, const RenderView& view) const {
    const Rect& r = ScreenRect();
    // Keeps the track twice as wide as high and centred: a 100 by 40 rectangle gives an 80 by 40
    // track, 10 in from the left.
    const float h = std::min(r.height, r.width * 0.5f);
    const Rect track{r.x + (r.width - 2 * h) * 0.5f, r.y + (r.height - h) * 0.5f, 2 * h, h};
    const int radius = std::max(1, static_cast<int>(std::lround(h * 0.5f)) - 1);
    const float border = static_cast<float>(radius + 1);
    const Color fill = m_on ? OnColor : OffColor;
    DrawNineSlice(list, view, UIArt::Panel(radius), track, border, border, fill.WithAlpha(fill.a * EffectiveAlpha()));
    const float knob = h - 8.0f * UnitScale();
    const float inset = (h - knob) * 0.5f;
    const Rect dot{m_on ? track.x + track.width - inset - knob : track.x + inset, track.y + inset, knob, knob};
    const int knobRadius = std::max(1, static_cast<int>(std::lround(knob * 0.5f)) - 1);
    DrawNineSlice(list, view, UIArt::Panel(knobRadius), dot, static_cast<float>(knobRadius + 1),
                  static_cast<float>(knobRadius + 1), Color(1, 1, 1, EffectiveAlpha()));
}

}  // namespace qw
