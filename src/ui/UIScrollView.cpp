/*
 * Shows text broken into lines, each a child UIText, and scrolls it by dragging. SetText only
 * stores the text and marks the lines as stale; Place then rebuilds them when the width differs
 * from that of the last build, limits the scroll and moves the lines. PointerDown must come before
 * PointerDrag, which measures from the point and scroll recorded there. The bar is drawn from the
 * same scroll and content height.
 */
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/UIArt.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// Estimates a word's width from its UTF-8 bytes. Continuation bytes are skipped; a lead byte from
// 0xE0 up starts a character of three or four bytes and counts as 2 units, other characters as 1.
int UnitsOf(const std::string& word) {
    int units = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xE0 ? 2 : 1;
        }
    }
    return units;
}

}  // namespace

// Fills each line with words up to `width` units: at width 8, "one two three" gives "one two" (3 +
// 1 + 3 = 7) and "three". A word wider than that is not cut but gets a line to itself.
std::vector<std::string> UIScrollView::BreakLines(const std::string& text, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an empty text still gives one empty line, and so does the end of a text that closes
    // with a line break.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line;
        int used = 0;
        size_t i = start;
        while (i < end) {
            size_t next = text.find(' ', i);
            next = next == std::string::npos || next > end ? end : next;
            const std::string word = text.substr(i, next - i);
            const int units = UnitsOf(word);
            if (!line.empty() && used + 1 + units > width) {
                lines.push_back(line);
                line.clear();
                used = 0;
            }
            line += (line.empty() ? "" : " ") + word;
            used += (used > 0 ? 1 : 0) + units;
            i = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void UIScrollView::SetText(const std::string& text) {
    m_text = text;
    // No real width is negative, so the next Place is sure to rebuild.
    m_builtWidth = -1.0f;
    m_scroll = 0.0f;
}

void UIScrollView::Rebuild(float width) {
    m_builtWidth = width;
    // One unit is taken as half the font size: a width of 400 at size 32 holds 25 units. The floor
    // of 8 keeps a very narrow box from breaking after nearly every word.
    const int units = std::max(8, static_cast<int>(width / (FontSize * 0.5f)));
    const auto lines = BreakLines(m_text, units);
    while (m_lines.size() < lines.size()) {
        GameObject* object = gameObject().scene().CreateObject(name() + " line", &gameObject());
        UIText* text = object->AddComponent<UIText>();
        text->Alignment = TextAlignment::Left;
        text->AnchorMin = {0, 0};
        text->AnchorMax = {1, 0};
        text->Pivot = {0, 0};
        m_lines.push_back(text);
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        UIText* line = m_lines[i];
        line->SetText(i < lines.size() ? lines[i] : std::string());
        line->FontSize = FontSize;
        line->SetColor(TextColor);
        line->Size = {-16.0f, FontSize * s_lineSpacing};
        line->Position = {0.0f, static_cast<float>(i) * FontSize * s_lineSpacing};
        line->SetShown(i < lines.size(), false);
    }
    m_lines.resize(lines.size());
}

float UIScrollView::ContentHeight() const { return static_cast<float>(m_lines.size()) * FontSize * s_lineSpacing; }

// The share of the content that fits in the view: 250 of 1000 gives 0.25. Empty content gives 1.
float UIScrollView::HandleFraction() const {
    const float scale = UnitScale() > 0.0f ? UnitScale() : 1.0f;
    const float view = ScreenRect().height / scale;
    const float content = ContentHeight();
    return content <= 0.0f ? 1.0f : std::min(1.0f, view / content);
}

void UIScrollView::PointerDown(Vector2 p) {
    m_dragStart = p.y;
    m_scrollAtDragStart = m_scroll;
}

void UIScrollView::PointerDrag(Vector2 p) {
    const float scale = UnitScale() > 0.0f ? UnitScale() : 1.0f;
    // Worked out from the start of the drag, not added up step by step; moving up 50 pixels at
    // scale 2 scrolls 25 further. The limits are applied later, in Place.
    m_scroll = m_scrollAtDragStart - (p.y - m_dragStart) / scale;
}

int UIScrollView::Place(const Rect& parent, float scale, float parentAlpha, int order) {
    // The rectangle first (children are placed again below, once scrolled).
    Widget::Place(parent, scale, parentAlpha, order);
    const Rect& r = ScreenRect();
    const float width = r.width / scale;
    // Has to come before the clamp below, because the content height depends on the number of
    // lines.
    if (width != m_builtWidth) {
        Rebuild(width);
    }
    const float view = r.height / scale;
    m_scroll = Clamp(m_scroll, 0.0f, std::max(0.0f, ContentHeight() - view));
    const float lineHeight = FontSize * s_lineSpacing;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const float top = static_cast<float>(i) * lineHeight - m_scroll;
        // With the 16 that Rebuild takes off the line's width, this leaves 8 on each side.
        m_lines[i]->Position = {8.0f, top};
        // Only lines wholly inside the view are drawn: nothing spills out of the box.
        const bool inside = top >= -0.5f && top + lineHeight <= view + 0.5f;
        m_lines[i]->SetShown(inside, false);
    }
    // Placed a second time so that the lines take up the positions just set.
    return Widget::Place(parent, scale, parentAlpha, order);
}

void UIScrollView::DrawWidget(DrawList& list, const RenderView& view) const {
    if (!ScrollBarShown()) {
        return;
    }
    const Rect& r = ScreenRect();
    const float barWidth = 6.0f * UnitScale();
    const Rect track{r.x + r.width - barWidth, r.y, barWidth, r.height};
    const float content = ContentHeight();
    const float scale = UnitScale() > 0.0f ? UnitScale() : 1.0f;
    const float handle = track.height * HandleFraction();
    // At least 1, so that the division below is never by zero. With content 1000 and view 250 the
    // travel is 750, and a scroll of 375 puts the knob halfway down its free track.
    const float travel = std::max(1.0f, content - r.height / scale);
    const Rect knob{track.x, track.y + (track.height - handle) * (m_scroll / travel), barWidth, handle};
    const int radius = std::max(1, static_cast<int>(barWidth * 0.5f) - 1);
    const auto texture = UIArt::Panel(radius);
    const float border = static_cast<float>(radius + 1);
    DrawNineSlice(list, view, texture, track, border, border, Color(0, 0, 0, 0.08f * EffectiveAlpha()));
    DrawNineSlice(list, view, texture, knob, border, border, Color(0, 0, 0, 0.35f * EffectiveAlpha()));
}

}  // namespace qw
