#pragma once

#include "ui/Widget.h"

namespace qw {

// A rounded panel with a soft shadow under it, or a plain rectangle when the
// radius is 0 (a full-screen shade, a bar). Presses go through a panel to
// the game unless it blocks them (a modal shade does).
class UIPanel : public Widget {
public:
    // Reference pixels.
    float Radius = 24.0f;
    bool Shadow = true;
    float ShadowSoftness = 16.0f;
    Vector2 ShadowOffset{0.0f, 6.0f};

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;
    // The panel's look in `rect` (pixels) with this fill, the shadow only if asked.
    void DrawPanel(DrawList& list, const RenderView& view, const Rect& rect, Color fill, bool shadow) const;

public:
    // Whether an opaque panel in `rect` with corners of `radius` covers the
    // middle of its shadow moved by `offset` (pixels).
    static bool HidesShadowMiddle(const Rect& rect, float radius, Vector2 offset);
};

}  // namespace qw
