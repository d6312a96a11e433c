#include "ui/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "ui/UIArt.h"

namespace qw {

void UIPanel::DrawWidget(DrawList& list, const RenderView& view) const {
    DrawPanel(list, view, ScreenRect(), color(), Shadow);
}

void UIPanel::DrawPanel(DrawList& list, const RenderView& view, const Rect& r, Color fill, bool shadow) const {
    const float scale = UnitScale();
    const float alpha = EffectiveAlpha();
    const Color tint = fill.WithAlpha(fill.a * alpha);
    const float maxRadius = std::min(r.width, r.height) * 0.5f - 1.0f;
    const int radius = static_cast<int>(std::lround(std::min(Radius * scale, maxRadius)));
    if (radius <= 0) {
        DrawRect(list, view, r, tint);
        return;
    }
    // The panel's middle is drawn plain (the texture's middle is solid white,
    // so a see-through one blends the same), which is filled far faster than
    // a stretched texture; an opaque one hides what lies under it, the
    // shadow's middle among it when that lies within the panel.
    const bool opaque = tint.a >= 1.0f;
    const Vector2 offset = ShadowOffset * scale;
    if (shadow) {
        const int soft = std::max(1, static_cast<int>(std::lround(ShadowSoftness * scale)));
        const float grow = static_cast<float>(soft);
        const Rect shade{r.x - grow + offset.x, r.y - grow + offset.y, r.width + 2 * grow, r.height + 2 * grow};
        const float border = static_cast<float>(radius + 1 + soft);
        const bool hidden = opaque && HidesShadowMiddle(r, static_cast<float>(radius), offset);
        DrawNineSlice(list, view, UIArt::Shadow(radius, soft), shade, border, border, Color(1, 1, 1, alpha * fill.a),
                      hidden ? Middle::None : Middle::Textured);
    }
    const float border = static_cast<float>(radius + 1);
    DrawNineSlice(list, view, UIArt::Panel(radius), r, border, border, tint, Middle::Plain);
}

bool UIPanel::HidesShadowMiddle(const Rect& r, float radius, Vector2 offset) {
    // The shadow's middle is the panel's middle (inside its corners' border
    // of radius + 1) moved by the offset; the panel's round box is convex,
    // so it holds that rectangle when it holds its four corners, kept two
    // pixels in from its smoothed edge.
    const float inset = radius + 1.0f;
    if (r.width <= 2 * inset || r.height <= 2 * inset) {
        return true;  // no middle to draw
    }
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vector2 corner{centre.x + sx * (half.x - inset) + offset.x, centre.y + sy * (half.y - inset) + offset.y};
            // Distance inside the round box (negative within).
            const float qx = std::abs(corner.x - centre.x) - (half.x - radius);
            const float qy = std::abs(corner.y - centre.y) - (half.y - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
            if (outside - radius > -2.0f) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace qw
