#pragma once

#include <string>

#include "engine/render/TextRenderer.h"
#include "ui/Widget.h"

namespace qw {

// A text in its box. A line too wide is first shrunk (to at most
// s_minShrink of its size), then wrapped onto up to s_maxLines lines and
// shrunk again if it must, so no text runs out of its box in any language.
// The glyphs come from the engine's text renderer on a child object. In a
// right-to-left language, texts arrive in display order: wrapped lines are
// stacked last first, and left and right alignment swap.
class UIText : public Widget {
public:
    static constexpr float s_minShrink = 0.8f;
    static constexpr int s_maxLines = 4;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    // Line height in reference pixels.
    float FontSize = 32.0f;
    std::string Font = Fonts::s_defaultFace;
    TextAlignment Alignment = TextAlignment::Center;

    // The line height the text is drawn at after fitting, in pixels.
    float FittedHeight() const { return m_fittedHeight; }
    // The text as drawn, with the line breaks fitting added.
    const std::string& FittedText() const { return m_fittedText; }
    // The drawn block's size in pixels.
    Vector2 TextSize() const;

    void Awake() override;
    int Place(const Rect& parent, float scale, float parentAlpha, int order) override;

    // Splits text at the best break points into `lines` lines of about
    // equal length: at spaces, or, in a script written without spaces,
    // between any two characters.
    static std::string Wrap(const std::string& text, int lines);

private:
    Vector2 Measure(const std::string& text, float height);
    void Fit(float boxWidth, float boxHeight, float height);

    std::string m_text;
    TextRenderer* m_renderer = nullptr;
    std::string m_fittedText;
    float m_fittedHeight = 0.0f;
    // What the fit was made for.
    std::string m_fitText;
    std::string m_fitFont;
    Vector2 m_fitBox;
    float m_fitHeight = 0.0f;
    bool m_fitRightToLeft = false;
};

}  // namespace qw
