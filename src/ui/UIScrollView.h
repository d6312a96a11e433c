#pragma once

#include <string>
#include <vector>

#include "ui/Widget.h"

namespace qw {

class UIText;

// A long text in a box the player drags up and down. The text is broken
// into lines that fill the box's width; lines not wholly inside the box are
// not drawn. The scroll bar at the right edge shows only while the handle
// would cover less than s_scrollBarLimit of its track.
class UIScrollView : public Widget {
public:
    static constexpr float s_scrollBarLimit = 0.95f;
    static constexpr float s_lineSpacing = 1.3f;

    float FontSize = 32.0f;
    Color TextColor{0.12f, 0.14f, 0.2f, 1.0f};

    UIScrollView() { BlocksPointer = true; }

    void SetText(const std::string& text);
    void ScrollToTop() { m_scroll = 0.0f; }
    float ScrollOffset() const { return m_scroll; }
    // Handle length over track length: 1 when everything fits.
    float HandleFraction() const;
    bool ScrollBarShown() const { return HandleFraction() < s_scrollBarLimit; }
    size_t LineCount() const { return m_lines.size(); }

    bool Interactive() const override { return true; }
    void PointerDown(Vector2 p) override;
    void PointerDrag(Vector2 p) override;
    int Place(const Rect& parent, float scale, float parentAlpha, int order) override;

    // Breaks text into lines of at most `width` units, a unit being about
    // half a line height (wide characters count two).
    static std::vector<std::string> BreakLines(const std::string& text, int width);

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;

private:
    void Rebuild(float width);
    float ContentHeight() const;

    std::string m_text;
    std::vector<UIText*> m_lines;
    float m_builtWidth = -1.0f;
    float m_scroll = 0.0f;  // reference pixels
    float m_dragStart = 0.0f;
    float m_scrollAtDragStart = 0.0f;
};

}  // namespace qw
