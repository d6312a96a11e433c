/*
 * Draws a rounded track and over it a fill whose width follows the value.
 */
#include "ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "ui/UIArt.h"

namespace qw {

void UIProgressBar::SetValue(float value) { m_value = Clamp01(value); }

void UIProgressBar::DrawWidget(DrawList& list, const RenderView& view) const {
    const Rect& r = ScreenRect();
    // The two borders together fit the height: 20 pixels give radius 9 and border 10.
    const int radius = std::max(1, static_cast<int>(std::lround(r.height * 0.5f)) - 1);
    const float border = static_cast<float>(radius + 1);
    const auto texture = UIArt::Panel(radius);
    DrawNineSlice(list, view, texture, r, border, border, TrackColor.WithAlpha(TrackColor.a * EffectiveAlpha()));
    // Zero draws no fill at all, since even the smallest fill is as wide as the bar is high.
    if (m_value > 0.0f) {
        // Never thinner than its round ends.
        const Rect filled{r.x, r.y, std::max(r.height, r.width * m_value), r.height};
        DrawNineSlice(list, view, texture, filled, border, border, color().WithAlpha(color().a * EffectiveAlpha()));
    }
}

}  // namespace qw
