#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/input/PointerBlocker.h"
#include "fx/ButtonClicks.h"

namespace qw {

class UIDragTarget;
class Widget;

// The root of a tree of widgets: it scales the reference layout to the
// screen (a reference pixel is the screen's short side / 720), keeps
// top-level widgets inside the safe margin, gives every widget its place and
// drawing order after the frame's updates, and hands presses to the topmost
// widget that acts on them. Canvases with a higher SortingBase are drawn over
// and take the pointer before lower ones.
class UICanvas : public Component, public PointerBlocker, public ButtonClicks {
public:
    static constexpr float s_referenceShortSide = 720.0f;
    static constexpr float s_safeMargin = 0.04f;
    // The strip at the bottom where play ignores touches; nothing to press there.
    static constexpr float s_bottomStrip = 0.05f;
    // Reference pixels a press moves before it is a drag rather than a tap.
    static constexpr float s_dragThreshold = 12.0f;

    int SortingBase = 2000;

    // The screen size used when no camera reports one.
    void SetScreenSize(int width, int height);
    Vector2 ScreenSize() const { return m_screen; }
    float Scale() const;
    // The area inside the safe margin, in screen pixels.
    Rect SafeRect() const;

    // Runs the action at the start of the canvas's next frame update.
    void Defer(std::function<void()> action);

    // Places and orders every shown widget now (the canvas does it itself
    // after each frame's updates).
    void Layout();
    // The top-level widgets' objects hang under the canvas's object.
    std::vector<Widget*> TopLevel() const;

    // A point over a widget that takes the pointer, on any canvas.
    static bool AnyBlocks(Vector2 screenPoint);
    // The topmost visible widget of that name on any canvas; nullptr if none.
    static Widget* FindVisible(const std::string& name);
    // A widget of that name on any canvas, shown or not.
    static Widget* FindAny(const std::string& name);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // For the game under the interface and the sounds of its buttons.
    bool BlocksPointer(Vector2 screenPoint) const override;
    bool AddClickListener(GameObject& object, std::function<void()> listener) override;

private:
    static void ConnectHooks(UICanvas& canvas);
    bool Blocks(Vector2 screenPoint) const;
    Widget* InteractiveAt(Vector2 screenPoint) const;
    UIDragTarget* DragTargetAt(Vector2 screenPoint) const;
    bool CoveredAbove(Vector2 screenPoint) const;
    void Collect(Widget& widget, std::vector<Widget*>& out) const;

    static std::vector<UICanvas*> s_canvases;

    struct Deferred {
        int64_t frame;
        std::function<void()> action;
    };
    std::vector<Deferred> m_deferred;
    Vector2 m_screen{720.0f, 1280.0f};
    // Shown widgets in drawing order, from the last layout.
    std::vector<Widget*> m_placed;
    // The widget the press began on; it may go while held.
    std::weak_ptr<Component> m_pressed;
    // What takes the press if it turns into a drag, and where it began.
    std::weak_ptr<Component> m_dragTarget;
    Vector2 m_pressPoint;
    bool m_dragging = false;
};

}  // namespace qw
