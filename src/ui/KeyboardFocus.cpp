/*
 * Moves a focus between buttons by comparing the centres of their screen rectangles. Step picks
 * the next button, Focus shifts the ring to it, and Activate clicks it. Both Step and Activate go
 * through Focused, so a button that has been hidden, disabled or destroyed counts as no focus.
 */
#include "ui/KeyboardFocus.h"

#include <cmath>
#include <limits>

#include "ui/UIButton.h"

namespace qw {

namespace {

bool Pressable(const UIButton* button) { return button != nullptr && button->Interactable && button->IsVisible(); }

Vector2 Centre(const UIButton& button) {
    const Rect& r = button.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

UIButton* KeyboardFocus::Focused() const {
    auto* button = dynamic_cast<UIButton*>(m_focused.lock().get());
    return Pressable(button) ? button : nullptr;
}

void KeyboardFocus::Focus(UIButton* button) {
    // The old button is reached through a weak pointer, so one already destroyed is just skipped.
    if (auto* old = dynamic_cast<UIButton*>(m_focused.lock().get())) {
        old->Focused = false;
    }
    m_focused.reset();
    if (button != nullptr) {
        button->Focused = true;
        button->FocusColor = FocusColor;
        m_focused = button->weak_from_this();
    }
}

void KeyboardFocus::Clear() { Focus(nullptr); }

bool KeyboardFocus::Step(int dx, int dy, const std::vector<UIButton*>& candidates, UIButton* first) {
    const UIButton* from = Focused();
    if (from == nullptr) {
        if (!Pressable(first)) {
            return false;
        }
        Focus(first);
        return true;
    }
    const Vector2 origin = Centre(*from);
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* candidate : candidates) {
        if (candidate == from || !Pressable(candidate)) {
            continue;
        }
        const Vector2 d = Centre(*candidate) - origin;
        const float along = dx != 0 ? d.x * static_cast<float>(dx) : d.y * static_cast<float>(dy);
        const float across = dx != 0 ? std::fabs(d.y) : std::fabs(d.x);
        if (along < 1.0f || across > along) {
            continue;
        }
        // Distance sideways counts double: going right, a button 100 along and level scores 100
        // and beats one 60 along and 40 across, which scores 140. One 50 along and 60 across was
        // already refused as too steep.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best == nullptr) {
        return false;
    }
    Focus(best);
    return true;
}

bool KeyboardFocus::Activate() const {
    UIButton* button = Focused();
    if (button == nullptr) {
        return false;
    }
    button->Click();
    return true;
}

}  // namespace qw
