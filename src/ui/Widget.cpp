#include "ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "ui/UICanvas.h"

namespace qw {

Widget::Widget() { SetScreenSpace(true); }

const std::string& Widget::name() const { return gameObject().name(); }

void Widget::Show(bool animate) {
    m_shown = true;
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        m_fade = animate ? 0.0f : 1.0f;
    } else if (!animate) {
        m_fade = 1.0f;
    }
}

void Widget::Hide(bool animate) {
    m_shown = false;
    if (!animate || !gameObject().activeInHierarchy()) {
        m_fade = 0.0f;
        gameObject().SetActive(false);
    }
}

Widget* Widget::ParentWidget() const {
    const GameObject* parent = transform().parent();
    return parent != nullptr ? parent->GetComponent<Widget>() : nullptr;
}

bool Widget::IsVisible() const {
    if (!gameObject().activeInHierarchy()) {
        return false;
    }
    for (const Widget* w = this; w != nullptr; w = w->ParentWidget()) {
        if (!w->m_shown) {
            return false;
        }
    }
    return true;
}

bool Widget::Contains(Vector2 p) const {
    return p.x >= m_rect.x && p.x < m_rect.x + m_rect.width && p.y >= m_rect.y && p.y < m_rect.y + m_rect.height;
}

void Widget::Update() {
    const float step = Time::unscaledDeltaTime() / s_showDuration;
    if (m_shown) {
        m_fade = std::min(1.0f, m_fade + step);
    } else {
        m_fade = std::max(0.0f, m_fade - step);
        if (m_fade <= 0.0f) {
            gameObject().SetActive(false);
        }
    }
}

int Widget::Place(const Rect& placedIn, float scale, float parentAlpha, int order) {
    m_scale = scale;
    Rect parent = placedIn;
    if (IgnoreSafeArea) {
        if (const UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>()) {
            parent = {0.0f, 0.0f, canvas->ScreenSize().x, canvas->ScreenSize().y};
        }
    }
    const bool mirror = s_rightToLeft && Mirrorable;
    const float anchorLeft = mirror ? 1.0f - AnchorMax.x : AnchorMin.x;
    const float anchorRight = mirror ? 1.0f - AnchorMin.x : AnchorMax.x;
    const float pivotX = mirror ? 1.0f - Pivot.x : Pivot.x;
    const float positionX = mirror ? -Position.x : Position.x;
    const float left = parent.x + anchorLeft * parent.width;
    const float right = parent.x + anchorRight * parent.width;
    const float top = parent.y + AnchorMin.y * parent.height;
    const float bottom = parent.y + AnchorMax.y * parent.height;
    const float width = std::max(0.0f, right - left + Size.x * scale);
    const float height = std::max(0.0f, bottom - top + Size.y * scale);
    // Ease out: quick at first, settling gently.
    const float eased = 1.0f - (1.0f - m_fade) * (1.0f - m_fade);
    const float slide = (1.0f - eased) * s_slideDistance * scale;
    m_rect = {Lerp(left, right, pivotX) + positionX * scale - pivotX * width,
              Lerp(top, bottom, Pivot.y) + Position.y * scale - Pivot.y * height + slide, width, height};
    m_effectiveAlpha = parentAlpha * Alpha * eased;
    SetSortingOrder(order++);
    for (GameObject* child : transform().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (Widget* w = child->GetComponent<Widget>()) {
            order = w->Place(m_rect, scale, m_effectiveAlpha, order);
        }
    }
    return order;
}

std::optional<Rect> Widget::Bounds() const { return m_rect; }

void Widget::Draw(DrawList& list, const RenderView& view) const {
    if (m_effectiveAlpha > 0.004f) {
        DrawWidget(list, view);
    }
}

void Widget::DrawTexture(DrawList& list, const RenderView& view, const std::shared_ptr<Texture>& texture,
                         const Rect& r, Color color) {
    const RenderVertex corners[4] = {{{r.x, r.y}, color, {0, 0}},
                                     {{r.x + r.width, r.y}, color, {1, 0}},
                                     {{r.x + r.width, r.y + r.height}, color, {1, 1}},
                                     {{r.x, r.y + r.height}, color, {0, 1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    list.Add(texture, corners, kIndices, view.toScreen, Color::White());
}

void Widget::DrawRect(DrawList& list, const RenderView& view, const Rect& rect, Color color) {
    DrawTexture(list, view, nullptr, rect, color);
}

void Widget::DrawNineSlice(DrawList& list, const RenderView& view, const std::shared_ptr<Texture>& texture,
                           const Rect& placed, float border, float edge, Color color, Middle middle) {
    if (texture == nullptr) {
        return;
    }
    // Whole pixels, so the slices meet on pixel edges and no seam shows between them.
    const float left = std::round(placed.x), top = std::round(placed.y);
    const Rect r{left, top, std::round(placed.x + placed.width) - left, std::round(placed.y + placed.height) - top};
    edge = std::round(edge);
    const float ex = std::min(edge, std::floor(r.width * 0.5f));
    const float ey = std::min(edge, std::floor(r.height * 0.5f));
    const float bu = border / static_cast<float>(texture->width());
    const float bv = border / static_cast<float>(texture->height());
    const float xs[4] = {r.x, r.x + ex, r.x + r.width - ex, r.x + r.width};
    const float ys[4] = {r.y, r.y + ey, r.y + r.height - ey, r.y + r.height};
    // Corners cut short on a small panel take the matching part of the texture.
    const float us[4] = {0, bu * ex / edge, 1 - bu * ex / edge, 1};
    const float vs[4] = {0, bv * ey / edge, 1 - bv * ey / edge, 1};
    RenderVertex vertices[16];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            vertices[j * 4 + i] = {{xs[i], ys[j]}, color, {us[i], vs[j]}};
        }
    }
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && middle != Middle::Textured) {
                continue;
            }
            const int a = j * 4 + i;
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) {
                indices[n++] = k;
            }
        }
    }
    list.Add(texture, vertices, std::span<const int>(indices, static_cast<size_t>(n)), view.toScreen, Color::White());
    if (middle == Middle::Plain && xs[2] > xs[1] && ys[2] > ys[1]) {
        DrawRect(list, view, Rect{xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1]}, color);
    }
}

}  // namespace qw
