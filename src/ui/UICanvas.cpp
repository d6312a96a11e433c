/*
 * Places the widgets below a canvas, finds the one under the pointer and carries presses, drags
 * and delayed clicks to it. Layout fills m_placed in drawing order, and the hit tests and
 * FindVisible read that list, so they see the state of the last layout. Update first runs due
 * actions, then follows one press from button down to button up. The static list of canvases lets
 * one canvas answer for the others and lets a higher one cover those below.
 */
#include "ui/UICanvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "ui/UIButton.h"
#include "ui/UIDragTarget.h"
#include "ui/Widget.h"

namespace qw {

// In order of waking, oldest first. The pointers are not owned; OnDestroy takes them out.
std::vector<UICanvas*> UICanvas::s_canvases;

void UICanvas::Awake() {
    s_canvases.push_back(this);
    // Connects the front canvas, not this one, so the hooks stay with the oldest when another
    // wakes.
    ConnectHooks(*s_canvases.front());
}

void UICanvas::OnDestroy() {
    // Must come before front() is read below, or this canvas could be connected again while it is
    // being destroyed.
    std::erase(s_canvases, this);
    PointerBlocker::Disconnect(this);
    ButtonClicks::Disconnect(this);
    // Any canvas answers for all of them: the oldest left takes over.
    if (!s_canvases.empty()) {
        ConnectHooks(*s_canvases.front());
    }
}

void UICanvas::ConnectHooks(UICanvas& canvas) {
    PointerBlocker::Connect(&canvas);
    ButtonClicks::Connect(&canvas);
}

bool UICanvas::BlocksPointer(Vector2 screenPoint) const { return AnyBlocks(screenPoint); }

bool UICanvas::AddClickListener(GameObject& object, std::function<void()> listener) {
    UIButton* button = object.GetComponent<UIButton>();
    if (button != nullptr) {
        button->ClickListeners.push_back(std::move(listener));
    }
    return button != nullptr;
}

void UICanvas::SetScreenSize(int width, int height) {
    // At least 1 by 1, which keeps Scale above zero.
    m_screen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

float UICanvas::Scale() const { return std::min(m_screen.x, m_screen.y) / s_referenceShortSide; }

Rect UICanvas::SafeRect() const {
    const float margin = std::min(m_screen.x, m_screen.y) * s_safeMargin;
    // The margin follows the shorter side and the strip the height; the larger of the two is kept
    // free at the bottom.
    const float bottom = std::max(margin, m_screen.y * s_bottomStrip);
    return {margin, margin, m_screen.x - 2.0f * margin, m_screen.y - margin - bottom};
}

std::vector<Widget*> UICanvas::TopLevel() const {
    std::vector<Widget*> out;
    for (GameObject* child : transform().children()) {
        if (Widget* w = child->GetComponent<Widget>()) {
            out.push_back(w);
        }
    }
    return out;
}

void UICanvas::Collect(Widget& widget, std::vector<Widget*>& out) const {
    // A parent goes in before its children, so walking the list backwards meets the topmost widget
    // first. A child object without a Widget ends its branch.
    out.push_back(&widget);
    for (GameObject* child : widget.transform().children()) {
        if (child->activeSelf()) {
            if (Widget* w = child->GetComponent<Widget>()) {
                Collect(*w, out);
            }
        }
    }
}

void UICanvas::Layout() {
    if (const Camera* camera = Camera::Main()) {
        SetScreenSize(camera->pixelWidth(), camera->pixelHeight());
    }
    const Rect full{0, 0, m_screen.x, m_screen.y};
    const Rect safe = SafeRect();
    const float scale = Scale();
    int order = SortingBase;
    // Cleared before the active check, so an inactive canvas keeps no widgets that could be hit.
    m_placed.clear();
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    for (Widget* w : TopLevel()) {
        if (w->gameObject().activeSelf()) {
            // Place returns the next free sorting order, which puts a later sibling above the
            // whole tree of an earlier one.
            order = w->Place(w->IgnoreSafeArea ? full : safe, scale, 1.0f, order);
            Collect(*w, m_placed);
        }
    }
}

void UICanvas::LateUpdate() { Layout(); }

bool UICanvas::Blocks(Vector2 p) const {
    return std::any_of(m_placed.begin(), m_placed.end(), [p](const Widget* w) {
        return (w->BlocksPointer || w->Interactive()) && w->IsVisible() && w->Contains(p);
    });
}

bool UICanvas::AnyBlocks(Vector2 p) {
    return std::any_of(s_canvases.begin(), s_canvases.end(), [p](const UICanvas* c) {
        return c->isActiveAndEnabled() && c->Blocks(p);
    });
}

bool UICanvas::CoveredAbove(Vector2 p) const {
    return std::any_of(s_canvases.begin(), s_canvases.end(), [&](const UICanvas* c) {
        // A canvas with an equal SortingBase does not cover this one.
        return c != this && c->SortingBase > SortingBase && c->isActiveAndEnabled() && c->Blocks(p);
    });
}

Widget* UICanvas::InteractiveAt(Vector2 p) const {
    for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it) {
        Widget* w = *it;
        if (!w->IsVisible() || !w->Contains(p)) {
            continue;
        }
        if (w->Interactive()) {
            return w;
        }
        if (w->BlocksPointer) {
            return nullptr;  // a panel over the button takes the press
        }
    }
    return nullptr;
}

UIDragTarget* UICanvas::DragTargetAt(Vector2 p) const {
    for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it) {
        const Widget* w = *it;
        if (!w->IsVisible() || !w->Contains(p)) {
            continue;
        }
        // Climbs from the hit widget to its parents, so a press on a button inside a drag target
        // finds both: the button for a tap, the target for a drag.
        for (const Widget* up = w; up != nullptr; up = up->ParentWidget()) {
            if (auto* target = up->gameObject().GetComponent<UIDragTarget>(); target != nullptr && target->isActiveAndEnabled()) {
                return target;
            }
        }
        if (w->Interactive() || w->BlocksPointer) {
            return nullptr;
        }
    }
    return nullptr;
}

void UICanvas::Defer(std::function<void()> action) { m_deferred.push_back({Time::frameCount(), std::move(action)}); }

void UICanvas::Update() {
    // Actions run in order; one may defer another, which waits for the next frame.
    const int64_t now = Time::frameCount();
    for (size_t i = 0; i < m_deferred.size();) {
        // Strictly earlier: an action deferred in frame 10 has to wait for frame 11, even when it
        // was deferred by another action in this loop.
        if (m_deferred[i].frame < now) {
            // Moved out and erased before it runs, because the action may call Defer and so change
            // the vector. The index stays, as the next entry has slid into its place.
            auto action = std::move(m_deferred[i].action);
            m_deferred.erase(m_deferred.begin() + static_cast<std::ptrdiff_t>(i));
            action();
        } else {
            ++i;
        }
    }
    const Vector2 p = Input::mousePosition();
    // Locked after the deferred actions, which may have destroyed the widget; an expired pointer
    // gives null, and the steps below skip it.
    auto* pressed = dynamic_cast<Widget*>(m_pressed.lock().get());
    auto* dragTarget = dynamic_cast<UIDragTarget*>(m_dragTarget.lock().get());
    if (Input::GetMouseButtonDown()) {
        const bool covered = CoveredAbove(p);
        pressed = covered ? nullptr : InteractiveAt(p);
        dragTarget = covered ? nullptr : DragTargetAt(p);
        m_pressed.reset();
        m_dragTarget.reset();
        m_pressPoint = p;
        m_dragging = false;
        if (pressed != nullptr) {
            m_pressed = pressed->weak_from_this();
            pressed->PointerDown(p);
        }
        if (dragTarget != nullptr) {
            m_dragTarget = dragTarget->weak_from_this();
            dragTarget->PotentialDrag(p);
        }
    } else if (Input::GetMouseButton()) {
        if (dragTarget != nullptr && !m_dragging && (p - m_pressPoint).Magnitude() >= s_dragThreshold * Scale()) {
            // A drag, not a tap: the button under the press lets go without a click.
            m_dragging = true;
            if (pressed != nullptr) {
                // Forgotten before the call, so the later button up does not reach this widget a
                // second time.
                m_pressed.reset();
                pressed->PointerUp(p, false);
                pressed = nullptr;
            }
        }
        if (pressed != nullptr) {
            pressed->PointerDrag(p);
        }
        if (dragTarget != nullptr && m_dragging) {
            dragTarget->Drag(p, m_pressPoint);
        }
    }
    // Not an else branch: a press and release that arrive in the same frame still make a click.
    if (Input::GetMouseButtonUp()) {
        if (pressed != nullptr) {
            m_pressed.reset();
            // The widget pressed gets the release wherever the pointer is; the flag says whether
            // it counts as a click.
            pressed->PointerUp(p, pressed->IsVisible() && pressed->Contains(p));
        }
        if (dragTarget != nullptr) {
            m_dragTarget.reset();
            dragTarget->Release(p, m_dragging);
        }
        m_dragging = false;
    }
}

Widget* UICanvas::FindVisible(const std::string& name) {
    Widget* best = nullptr;
    for (const UICanvas* c : s_canvases) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        for (Widget* w : c->m_placed) {
            // On equal sorting orders the first one found stays.
            if (w->name() == name && w->IsVisible() && (best == nullptr || w->sortingOrder() > best->sortingOrder())) {
                best = w;
            }
        }
    }
    return best;
}

// Searches the object tree instead of m_placed, so it does not depend on a layout having run. The
// first match in canvas order wins.
Widget* UICanvas::FindAny(const std::string& name) {
    for (const UICanvas* c : s_canvases) {
        for (Widget* w : c->gameObject().GetComponentsInChildren<Widget>()) {
            if (w->name() == name) {
                return w;
            }
        }
    }
    return nullptr;
}

}  // namespace qw
