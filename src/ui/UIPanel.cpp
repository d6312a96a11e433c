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
    if (shadow) {
        const int soft = std::max(1, static_cast<int>(std::lround(ShadowSoftness * scale)));
        const float grow = static_cast<float>(soft);
        const Rect shade{r.x - grow + ShadowOffset.x * scale, r.y - grow + ShadowOffset.y * scale, r.width + 2 * grow,
                         r.height + 2 * grow};
        const float border = static_cast<float>(radius + 1 + soft);
        DrawNineSlice(list, view, UIArt::Shadow(radius, soft), shade, border, border, Color(1, 1, 1, alpha * fill.a));
    }
    const float border = static_cast<float>(radius + 1);
    DrawNineSlice(list, view, UIArt::Panel(radius), r, border, border, tint);
}

}  // namespace qw
