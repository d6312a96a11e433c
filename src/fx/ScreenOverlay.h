#pragma once

#include <optional>

#include "engine/render/Renderer.h"

namespace qw {

// A plain colour over the whole screen, drawn on the interface layer.
class ScreenOverlay : public Renderer {
public:
    ScreenOverlay();

    void Prepare(const RenderView& view) override;
    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    Rect m_screen;
};

}  // namespace qw
