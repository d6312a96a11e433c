#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace qw {

class Texture;
class UICanvas;

// One element of the interface, placed against its parent widget's
// rectangle in reference pixels (the canvas scales them to the screen):
// anchors are fractions of the parent (0,0 top left), the pivot is the point
// of this widget placed at the anchor plus Position, and Size is added to
// the span between the anchors. Show and Hide fade and slide the widget on
// unscaled time; a hidden widget's object is deactivated once it has faded.
class Widget : public Renderer {
public:
    Widget();

    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 Position;
    Vector2 Size{100.0f, 100.0f};
    // Takes the pointer: a press here never reaches the game.
    bool BlocksPointer = false;
    // Placed against the whole screen rather than the parent (shades, blockers).
    bool IgnoreSafeArea = false;
    float Alpha = 1.0f;
    // Follows a right-to-left language by mirroring left and right; not for
    // what shows places (the map).
    bool Mirrorable = true;

    // A right-to-left language is in force: layouts mirror left and right,
    // texts arrive in display order.
    static inline bool s_rightToLeft = false;

    // Left and right swap for this widget now.
    bool IsMirrored() const { return s_rightToLeft && Mirrorable; }

    static constexpr float s_showDuration = 0.22f;
    static constexpr float s_slideDistance = 24.0f;

    void Show(bool animate = true);
    void Hide(bool animate = true);
    void SetShown(bool shown, bool animate = true) { shown ? Show(animate) : Hide(animate); }
    // What was last asked for, whether or not the fade has finished.
    bool IsShown() const { return m_shown; }
    // Shown, and every widget above it shown too: what the player can touch.
    bool IsVisible() const;

    const std::string& name() const;
    // The rectangle on screen, pixels with y down (x, y is the top left).
    const Rect& ScreenRect() const { return m_rect; }
    float EffectiveAlpha() const { return m_effectiveAlpha; }
    float UnitScale() const { return m_scale; }
    bool Contains(Vector2 screenPoint) const;

    // Placed by the canvas each frame: the parent's rectangle, pixels per
    // reference pixel, the parent's alpha and the sorting order to use;
    // returns the next free sorting order.
    virtual int Place(const Rect& parent, float scale, float parentAlpha, int order);
    // Pointer handling for widgets that act on it.
    virtual bool Interactive() const { return false; }
    virtual void PointerDown(Vector2) {}
    virtual void PointerDrag(Vector2) {}
    virtual void PointerUp(Vector2, bool) {}

    // The widget whose object holds this one's; nullptr at the top.
    Widget* ParentWidget() const;

    // The first descendant (or this) named `name` that is a T.
    template <class T = Widget>
    T* Find(const std::string& widgetName) const;

    void Update() override;
    std::optional<Rect> Bounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

protected:
    // What the widget looks like, in its rectangle, at its alpha.
    virtual void DrawWidget(DrawList&, const RenderView&) const {}

    // Helpers for drawing in screen pixels.
    static void DrawTexture(DrawList& list, const RenderView& view, const std::shared_ptr<Texture>& texture,
                            const Rect& rect, Color color);
    static void DrawRect(DrawList& list, const RenderView& view, const Rect& rect, Color color);
    // How a nine-slice draws its middle: stretched from the texture (as a
    // plain rectangle of the same pixels when its middle is one see-through
    // colour); as a plain rectangle of `color` (for a texture whose middle is
    // plain white: the same pixels, but an opaque one hides what lies under
    // it); or not at all (when something opaque will cover it).
    enum class Middle { Textured, Plain, None };
    // A texture whose corners of `border` texels are kept and drawn `edge`
    // pixels wide while its middle stretches.
    static void DrawNineSlice(DrawList& list, const RenderView& view, const std::shared_ptr<Texture>& texture,
                              const Rect& rect, float border, float edge, Color color,
                              Middle middle = Middle::Textured);

private:
    Rect m_rect;
    float m_scale = 1.0f;
    float m_effectiveAlpha = 1.0f;
    bool m_shown = true;
    // 0 hidden .. 1 shown; moves towards m_shown.
    float m_fade = 1.0f;
};

template <class T>
T* Widget::Find(const std::string& widgetName) const {
    for (T* candidate : gameObject().GetComponentsInChildren<T>()) {
        if (candidate->name() == widgetName) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace qw
