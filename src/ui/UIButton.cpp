/*
 * Turns a press and release into a click and draws the press, focus and disabled looks. A release
 * inside goes on to Click, which tells the listeners at once and puts OnClick in the queue of the
 * canvas above. Drawing reads this state and changes none of it.
 */
#include "ui/UIButton.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "ui/UIArt.h"
#include "ui/UICanvas.h"

namespace qw {

void UIButton::PointerDown(Vector2) { m_pressed = true; }

void UIButton::PointerUp(Vector2, bool inside) {
    m_pressed = false;
    if (inside) {
        Click();
    }
}

void UIButton::Click() {
    if (!Interactable) {
        return;
    }
    Trace::Emit("click", {{"widget", name()}, {"action", Action}});
    for (const auto& listener : ClickListeners) {
        listener();
    }
    // The queue belongs to the canvas, so OnClick needs one among the button's parents.
    UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>();
    if (OnClick && canvas != nullptr) {
        canvas->Defer(OnClick);
    }
}

void UIButton::DrawWidget(DrawList& list, const RenderView& view) const {
    Rect r = ScreenRect();
    Color fill = color();
    if (m_pressed) {
        r.y += s_pressedSink * UnitScale();
        fill = Color(fill.r * s_pressedDarken, fill.g * s_pressedDarken, fill.b * s_pressedDarken, fill.a);
    }
    const float look = Interactable ? 1.0f : s_disabledAlpha;
    if (Focused) {
        const float ring = s_focusRing * UnitScale();
        DrawPanel(list, view, {r.x - ring, r.y - ring, r.width + 2.0f * ring, r.height + 2.0f * ring},
                  FocusColor, false);
    }
    DrawPanel(list, view, r, fill.WithAlpha(fill.a * look), Shadow && !m_pressed);
    if (Icon.empty()) {
        return;
    }
    // A 100 by 60 button at 0.56 gives 33.6, floored to 33. Whole sides and rounded corners match
    // the texture's pixels to the screen's.
    const float side = std::floor(std::min(r.width, r.height) * IconFraction);
    if (const auto texture = UIArt::Icon(IsMirrored() ? UIArt::Mirror(Icon) : Icon, static_cast<int>(side))) {
        const Rect square{std::round(r.x + (r.width - side) * 0.5f), std::round(r.y + (r.height - side) * 0.5f), side, side};
        DrawTexture(list, view, texture, square, IconColor.WithAlpha(IconColor.a * EffectiveAlpha() * look));
    }
}

}  // namespace qw
