/*
 * Draws a named icon as a centred square, taking its mirrored counterpart when the widget is
 * mirrored.
 */
#include "ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "ui/UIArt.h"

namespace qw {

void UIImage::DrawWidget(DrawList& list, const RenderView& view) const {
    const Rect& r = ScreenRect();
    const float side = std::floor(std::min(r.width, r.height));
    if (side < 1.0f) {
        return;
    }
    const auto texture = UIArt::Icon(IsMirrored() ? UIArt::Mirror(m_icon) : m_icon, static_cast<int>(side));
    if (texture == nullptr) {
        return;
    }
    // Rounded so the square starts on a whole pixel: side 40 in a width of 101 would otherwise sit
    // 30.5 in.
    const Rect square{std::round(r.x + (r.width - side) * 0.5f), std::round(r.y + (r.height - side) * 0.5f), side, side};
    DrawTexture(list, view, texture, square, color().WithAlpha(color().a * EffectiveAlpha()));
}

}  // namespace qw
