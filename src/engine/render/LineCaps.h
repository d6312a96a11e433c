#pragma once

#include "engine/Ref.h"
#include "engine/render/Renderer.h"

namespace qw {

class LineRenderer;

// Rounds the two open ends of the line on the same object: a half disc of
// the end's width and colour, with `CapVertices` points between its corners.
class LineCaps : public Renderer {
public:
    int CapVertices = 4;

    void Awake() override;
    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

private:
    // End point, the point before it, and the line's look at that end, in world units.
    struct End {
        Vector2 tip;
        Vector2 inner;
        float width = 0.0f;
        Color color;
    };
    // False when there is no open line to cap.
    bool Ends(End& start, End& end) const;

    Ref<LineRenderer> m_line;
};

}  // namespace qw
