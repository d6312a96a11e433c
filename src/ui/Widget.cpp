/*
 * Places, fades and draws the widgets of the interface tree. Place works down from parent to
 * child, handing on the rectangle, the combined alpha and the next sorting order; drawing and hit
 * tests then use the rectangle and alpha it stored. Show and Hide set the wanted state, and Update
 * moves m_fade towards it, which Place turns into transparency and a slide. The drawing helpers
 * turn rectangles and nine-slices into triangles for the draw list.
 */
#include "ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "ui/UICanvas.h"

namespace qw {

namespace {

// Rounds to the nearest byte, so 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// When the texels a nine-slice's middle stretches over (a texel of slack
// either way for SDL's rounding) are all one see-through colour, the colour
// SDL blends for each pixel of it once tinted by `color`: a plain rectangle
// of it gives the same pixels and is filled far faster.
std::optional<Color> PlainMiddle(const Texture& texture, float u0, float u1, float v0, float v1, Color color) {
    // The plain colour is worked out for ordinary alpha blending and clamped edges; any other mode
    // keeps the textured middle.
    if (texture.blendMode() != SDL_BLENDMODE_BLEND || texture.wrap() != TextureWrap::Clamp) {
        return std::nullopt;
    }
    const PixelBuffer& pixels = texture.pixels();
    const int w = pixels.width(), h = pixels.height();
    // The ends are exclusive. On a texture 64 wide, u from 0.25 to 0.75 covers texels 16 to 47,
    // widened here to 15 to 48.
    const int x0 = std::max(0, static_cast<int>(std::floor(u0 * w)) - 1);
    const int x1 = std::min(w, static_cast<int>(std::ceil(u1 * w)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(v0 * h)) - 1);
    const int y1 = std::min(h, static_cast<int>(std::ceil(v1 * h)) + 1);
    if (x0 >= x1 || y0 >= y1) {
        return std::nullopt;
    }
    const uint8_t* first = pixels.data() + static_cast<size_t>(y0) * pixels.pitch() + static_cast<size_t>(x0) * 4;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * pixels.pitch();
        for (int x = x0; x < x1; ++x) {
            if (!std::equal(first, first + 4, row + static_cast<size_t>(x) * 4)) {
                return std::nullopt;
            }
        }
    }
    // SDL's modulation: each texel channel times the tint's, rounded down.
    const uint8_t tint[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    float out[4];
    for (int k = 0; k < 4; ++k) {
        // The division is on integers, as in SDL: a channel of 200 with a tint of 128 gives 100,
        // not 100.4.
        out[k] = static_cast<float>(first[k] * tint[k] / 255) / 255.0f;
    }
    if (out[3] >= 1.0f) {
        return std::nullopt;  // opaque: drawn from a pretinted copy, left as it is
    }
    return Color(out[0], out[1], out[2], out[3]);
}

}  // namespace

Widget::Widget() { SetScreenSpace(true); }

const std::string& Widget::name() const { return gameObject().name(); }

// A widget still fading out keeps its m_fade and turns back from there; only one whose object was
// inactive starts again from 0.
void Widget::Show(bool animate) {
    m_shown = true;
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        m_fade = animate ? 0.0f : 1.0f;
    } else if (!animate) {
        m_fade = 1.0f;
    }
}

// An animated hide only clears m_shown; Update then fades and deactivates the object. If the
// object or one above it is inactive there is nothing to fade, so it is switched off at once.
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
    // The walk ends at the first parent object without a Widget. A widget that is fading out
    // already counts as not visible, although it is still drawn.
    for (const Widget* w = this; w != nullptr; w = w->ParentWidget()) {
        if (!w->m_shown) {
            return false;
        }
    }
    return true;
}

// The right and bottom edges are excluded, so of two widgets sharing an edge only one contains a
// point on it.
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
    const bool mirror = IsMirrored();
    // Mirroring swaps the two anchors as well as flipping them, which keeps left before right:
    // anchors 0 and 0.3 become 0.7 and 1.
    const float anchorLeft = mirror ? 1.0f - AnchorMax.x : AnchorMin.x;
    const float anchorRight = mirror ? 1.0f - AnchorMin.x : AnchorMax.x;
    const float pivotX = mirror ? 1.0f - Pivot.x : Pivot.x;
    const float positionX = mirror ? -Position.x : Position.x;
    const float left = parent.x + anchorLeft * parent.width;
    const float right = parent.x + anchorRight * parent.width;
    const float top = parent.y + AnchorMin.y * parent.height;
    const float bottom = parent.y + AnchorMax.y * parent.height;
    // Size may be negative to inset a stretched widget: a span of 300 with a Size of -20 at scale
    // 1 gives 280. The clamp stops it going below zero.
    const float width = std::max(0.0f, right - left + Size.x * scale);
    const float height = std::max(0.0f, bottom - top + Size.y * scale);
    // Ease out: quick at first, settling gently.
    const float eased = 1.0f - (1.0f - m_fade) * (1.0f - m_fade);
    // Moves the widget down while it isn't fully shown: at m_fade 0.5, eased is 0.75 and the slide
    // is 6 reference pixels.
    const float slide = (1.0f - eased) * s_slideDistance * scale;
    // The pivot picks a point between the anchors and the same point of the widget. With anchors
    // and pivot at 0.5, a width of 100 in a parent 400 wide starts at 200 - 50 = 150.
    m_rect = {Lerp(left, right, pivotX) + positionX * scale - pivotX * width,
              Lerp(top, bottom, Pivot.y) + Position.y * scale - Pivot.y * height + slide, width, height};
    m_effectiveAlpha = parentAlpha * Alpha * eased;
    // The widget takes its number before its children, and each child continues from what the
    // previous one returned, so the numbers follow the tree depth first.
    SetSortingOrder(order++);
    for (GameObject* child : transform().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        // A child object without a Widget is passed over along with everything below it.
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
    // Corners run clockwise from the top left; the two triangles share the diagonal from 0 to 2.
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
    // Limits the corners to half the panel so opposite ones can't overlap: an edge of 20 on a
    // panel 30 wide becomes 15.
    const float ex = std::min(edge, std::floor(r.width * 0.5f));
    const float ey = std::min(edge, std::floor(r.height * 0.5f));
    const float bu = border / static_cast<float>(texture->width());
    const float bv = border / static_cast<float>(texture->height());
    const float xs[4] = {r.x, r.x + ex, r.x + r.width - ex, r.x + r.width};
    const float ys[4] = {r.y, r.y + ey, r.y + r.height - ey, r.y + r.height};
    // Corners cut short on a small panel take the matching part of the texture.
    const float us[4] = {0, bu * ex / edge, 1 - bu * ex / edge, 1};
    const float vs[4] = {0, bv * ey / edge, 1 - bv * ey / edge, 1};
    std::optional<Color> plain;
    // A middle found to be plain is handled like Middle::Plain from here on: its cell is left out
    // of the triangles and filled as a rectangle in the blended colour.
    if (middle == Middle::Textured) {
        plain = PlainMiddle(*texture, us[1], us[2], vs[1], vs[2], color);
        middle = plain ? Middle::Plain : middle;
    }
    RenderVertex vertices[16];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            vertices[j * 4 + i] = {{xs[i], ys[j]}, color, {us[i], vs[j]}};
        }
    }
    // Room for nine cells of six indices; leaving out the middle uses 48.
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && middle != Middle::Textured) {
                continue;
            }
            // The top left vertex of the cell in a grid four wide, so a + 5 is the corner
            // diagonally opposite and a + 4 the one below.
            const int a = j * 4 + i;
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) {
                indices[n++] = k;
            }
        }
    }
    list.Add(texture, vertices, std::span<const int>(indices, static_cast<size_t>(n)), view.toScreen, Color::White());
    // On a small panel the corners may meet and leave no middle to fill. A caller that asked for
    // Middle::Plain gets `color` itself, as `plain` is empty then.
    if (middle == Middle::Plain && xs[2] > xs[1] && ys[2] > ys[1]) {
        DrawRect(list, view, Rect{xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1]}, plain.value_or(color));
    }
}

}  // namespace qw
