/*
 * Fits a text into its widget's rectangle and keeps the text renderer on a child object in step
 * with it. Place runs the base placement first, then calls Fit only when something the fit depends
 * on has changed. Fit tries sizes and line breaks by measuring through that same renderer, so its
 * last measurement leaves the renderer holding the text and height to draw. Place then sets just
 * the alignment, position, colour and sorting order. Awake must come before the first Place, since
 * it creates the renderer.
 */
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"

namespace qw {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the other bytes counts
// characters: E3 81 82 is one.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Hebrew or Arabic letters (their presentation forms too): a paragraph
// with them arrives in display order, last words first.
bool HasRightToLeftLetters(const std::string& paragraph) {
    for (char32_t c : Utf8::Decode(paragraph)) {
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
            return true;
        }
    }
    return false;
}

// Keeps empty lines: an empty text gives one empty line and "a\n" gives "a" and "", so Join can
// restore the same breaks.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// Without spaces a line may break between any two characters, except before
// closing punctuation or after an opening bracket (a line never starts with
// a full stop, nor ends on an opening quote).
bool BreakForbidden(std::string_view before, std::string_view after) {
    static constexpr std::string_view noLineStart[] = {"。", "、", "，", "．", "！", "？", "：", "；", "」", "』", "）", "〉", "》", "】", "ー", "・", "…", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "!", "?", ".", ",", ":", ";", ")"};
    static constexpr std::string_view noLineEnd[] = {"「", "『", "（", "〈", "《", "【", "("};
    return std::find(std::begin(noLineStart), std::end(noLineStart), after) != std::end(noLineStart) ||
           std::find(std::begin(noLineEnd), std::end(noLineEnd), before) != std::end(noLineEnd);
}

// One paragraph onto `count` lines of about equal length in characters.
std::vector<std::string> WrapParagraph(const std::string& text, int count) {
    std::vector<size_t> starts;  // byte offset of each character
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            starts.push_back(i);
        }
    }
    const bool hasSpaces = text.find(' ') != std::string::npos;
    // Scripts written without spaces (Chinese, Japanese, Thai) may break
    // between any two characters; a single word in other scripts never breaks.
    const bool wide = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
    // A byte of 0xE0 or more leads a character of three or four bytes (U+0800 and up); basic Greek
    // and Cyrillic letters take two bytes and don't count. An empty paragraph returns here too, so
    // the code below has at least one character.
    if (!hasSpaces && !wide) {
        return {text};
    }
    // Candidate breaks by character index: a space (dropped), or any character start.
    std::vector<size_t> candidates;
    // Returns the whole UTF-8 character as a view into text, which is what BreakForbidden compares
    // with its lists.
    const auto character = [&](size_t c) {
        const size_t end = c + 1 < starts.size() ? starts[c + 1] : text.size();
        return std::string_view(text).substr(starts[c], end - starts[c]);
    };
    for (size_t c = 1; c < starts.size(); ++c) {
        if (hasSpaces ? text[starts[c]] == ' ' : !BreakForbidden(character(c - 1), character(c))) {
            candidates.push_back(c);
        }
    }
    std::vector<std::string> lines;
    size_t from = 0;  // character index where the current line starts
    size_t lastCandidate = 0;
    for (int k = 1; k < count && !candidates.empty(); ++k) {
        // The ideal end of line k, in characters. With 20 characters on 2 lines the target is 10;
        // of spaces at 7 and 12, the one at 12 is nearer and becomes the break.
        const double target = static_cast<double>(starts.size()) * k / count;
        size_t best = 0;
        double bestDistance = 1e30;
        for (size_t i = lastCandidate; i < candidates.size(); ++i) {
            // After a break at a space, a second space right behind it sits at `from`; taking it
            // would make an empty line.
            if (candidates[i] <= from) {
                continue;
            }
            const double distance = std::abs(static_cast<double>(candidates[i]) - target);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidates[i];
                lastCandidate = i + 1;
            }
        }
        // Candidates start at index 1, so 0 means none is left. The paragraph then gets fewer
        // lines than asked for.
        if (best == 0) {
            break;
        }
        lines.push_back(text.substr(starts[from], starts[best] - starts[from]));
        from = hasSpaces ? best + 1 : best;
    }
    // When the break was a space at the very end, `from` is past the last character and the last
    // line is empty.
    lines.push_back(from < starts.size() ? text.substr(starts[from]) : std::string());
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += (i > 0 ? "\n" : "") + lines[i];
    }
    return out;
}

}  // namespace

void UIText::Awake() {
    GameObject* glyphs = gameObject().scene().CreateObject(gameObject().name() + " glyphs", &gameObject());
    m_renderer = glyphs->AddComponent<TextRenderer>();
    m_renderer->SetScreenSpace(true);
}

void UIText::SetText(std::string text) { m_text = std::move(text); }

// Each existing line is wrapped on its own, so a text of two paragraphs wrapped with lines = 3 may
// come back with six lines. Only the lines within a paragraph are reversed; the paragraphs keep
// their order.
std::string UIText::Wrap(const std::string& text, int lines) {
    std::vector<std::string> out;
    for (const std::string& paragraph : SplitLines(text)) {
        auto wrapped = WrapParagraph(paragraph, lines);
        // A paragraph in a left-to-right script reads top down in any language.
        if (s_rightToLeft && HasRightToLeftLetters(paragraph)) {
            std::reverse(wrapped.begin(), wrapped.end());
        }
        out.insert(out.end(), wrapped.begin(), wrapped.end());
    }
    return Join(out);
}

// Measures by changing the live renderer, so the last call also decides what is drawn.
Vector2 UIText::Measure(const std::string& text, float height) {
    m_renderer->SetText(text);
    m_renderer->SetHeight(height);
    m_renderer->SetFont(Font);
    m_renderer->Prepare(RenderView{Affine2{}, 1.0f, true});
    return m_renderer->size();
}

// Settles the width first, then the height. In a box 200 wide, a text 240 wide shrinks to 0.83 of
// its height; in a box 150 wide it would need 0.625, below s_minShrink, so it is wrapped instead.
void UIText::Fit(float boxWidth, float boxHeight, float height) {
    std::string best = m_text;
    float bestHeight = height;
    Vector2 size = Measure(best, height);
    if (size.x > boxWidth && size.x > 0.0f) {
        const float shrink = boxWidth / size.x;
        if (shrink >= s_minShrink) {
            bestHeight = height * shrink;
        } else {
            bool fits = false;
            // Stops at the smallest line count that fits the width at full height.
            for (int lines = 2; lines <= s_maxLines && !fits; ++lines) {
                best = Wrap(m_text, lines);
                size = Measure(best, height);
                fits = size.x <= boxWidth;
            }
            // Even the last wrapping is too wide, so the height shrinks by whatever the width
            // needs, with no lower limit.
            if (!fits && size.x > 0.0f) {
                bestHeight = height * boxWidth / size.x;
            }
        }
    }
    // Measured again because the text or height may have changed since. A block 120 high in a box
    // of 90 is then scaled by 0.75, and the extra Measure hands the renderer that final height.
    size = Measure(best, bestHeight);
    if (size.y > boxHeight && size.y > 0.0f) {
        bestHeight *= boxHeight / size.y;
        Measure(best, bestHeight);
    }
    m_fittedText = best;
    m_fittedHeight = bestHeight;
}

Vector2 UIText::TextSize() const { return m_renderer != nullptr ? m_renderer->size() : Vector2{}; }

int UIText::Place(const Rect& parent, float scale, float parentAlpha, int order) {
    order = Widget::Place(parent, scale, parentAlpha, order);
    const Rect& r = ScreenRect();
    const float height = FontSize * scale;
    const Vector2 box{std::floor(r.width), std::floor(r.height)};
    // The box is compared in whole pixels and without its position, so a widget that slides or
    // changes by a fraction of a pixel within the same floor isn't fitted again.
    if (m_text != m_fitText || Font != m_fitFont || box.x != m_fitBox.x || box.y != m_fitBox.y ||
        height != m_fitHeight || s_rightToLeft != m_fitRightToLeft) {
        m_fitText = m_text;
        m_fitFont = Font;
        m_fitBox = box;
        m_fitHeight = height;
        m_fitRightToLeft = s_rightToLeft;
        Fit(box.x, box.y, height);
    }
    TextAlignment alignment = Alignment;
    if (s_rightToLeft && alignment != TextAlignment::Center) {
        alignment = alignment == TextAlignment::Left ? TextAlignment::Right : TextAlignment::Left;
    }
    m_renderer->SetAlignment(alignment);
    const float x = alignment == TextAlignment::Left    ? r.x
                    : alignment == TextAlignment::Right ? r.x + r.width
                                                        : r.x + r.width * 0.5f;
    // The x is the box edge or centre that matches the alignment. Both coordinates are rounded to
    // whole pixels.
    m_renderer->transform().SetPosition(Vector2{std::round(x), std::round(r.y + r.height * 0.5f)});
    m_renderer->SetColor(color().WithAlpha(color().a * EffectiveAlpha()));
    // The base placement has already given numbers to this widget and the widgets under it; the
    // glyphs take the next one, and the caller continues after that.
    m_renderer->SetSortingOrder(order);
    return order + 1;
}

}  // namespace qw
