/*
 * Runs a swipe from a screen edge in stages kept in flags: BeginSwipe places the panel beyond the
 * edge, held frames move it with the pointer, and Release picks a destination. Slide then animates
 * the panel while new input is ignored, resets the edges and posts the outcome to the main thread
 * queue. Drawing is switched off at the start and put back by that posted call, so its saved state
 * has to last from BeginSwipe to the end of Slide.
 */
#include "input/ScreenSwipe.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace qw {

Vector2 ScreenSwipe::ScreenSize() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()))
                             : Vector2(1.0f, 1.0f);
}

// Measured once, from the width, for all four edges: 1280 pixels at 0.05 give a band of 64 pixels
// at the top and bottom as well.
void ScreenSwipe::Start() { m_edgeWidth = EdgePercent * ScreenSize().x; }

void ScreenSwipe::Active(bool active) {
    gameObject().SetActive(active);
    ShowPanel(false);
}

void ScreenSwipe::ShowPanel(bool show) {
    if (GameObject* panel = PanelTransform.get()) {
        panel->SetActive(show);
    }
}

ScreenSwipe::Pointer ScreenSwipe::ReadPointer(Vector2 screen) const {
    Pointer pointer;
    Vector2 pixels;
    // Exactly one touch is read as such; with none or several the mouse stands in.
    if (Input::touchCount() == 1) {
        const Touch touch = Input::GetTouch(0);
        pixels = touch.position;
        switch (touch.phase) {
            case TouchPhase::Began:
                pointer.phase = Phase::Down;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                pointer.phase = Phase::Held;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                pointer.phase = Phase::Up;
                break;
        }
    } else {
        pixels = Input::mousePosition();
        pointer.phase = Input::GetMouseButtonDown() ? Phase::Down
                        : Input::GetMouseButtonUp() ? Phase::Up
                        : Input::GetMouseButton()   ? Phase::Held
                                                    : Phase::None;
    }
    // Input is y down; the swipe reasons with y up.
    pointer.position = {pixels.x, screen.y - pixels.y};
    return pointer;
}

void ScreenSwipe::Update() {
    // Unscaled time keeps the slide running while game time is stopped.
    const float now = Time::unscaledTime();
    if (m_slide) {
        Slide(now);
        return;
    }
    const Vector2 screen = ScreenSize();
    const Pointer pointer = ReadPointer(screen);
    if (pointer.phase == Phase::Down) {
        BeginSwipe(pointer.position, screen);
    } else if (m_swipeActive && pointer.phase == Phase::Held) {
        // The panel moves by the pointer's travel since the press, so it does not jump to the
        // finger: from -1280, a pull of 400 to the right puts it at -880.
        Vector2 moved = m_startPanelPosition + (pointer.position - m_startTouchPosition);
        moved = {AllowXMovement ? Clamp(moved.x, -screen.x, screen.x) : m_startPanelPosition.x,
                 AllowYMovement ? Clamp(moved.y, -screen.y, screen.y) : m_startPanelPosition.y};
        if (GameObject* panel = PanelTransform.get()) {
            panel->transform().SetLocalPosition(moved);
        }
    } else if (m_swipeActive && pointer.phase == Phase::Up) {
        Release(pointer.position, screen, now);
    }
}

// A press near an edge brings the panel in whatever the SwipeEdge switches say; Release reads
// those. In a corner both axes start off screen. Should the bands overlap, left wins over right
// and bottom over top.
void ScreenSwipe::BeginSwipe(Vector2 position, Vector2 screen) {
    m_startLeft = position.x <= m_edgeWidth;
    m_startRight = position.x >= screen.x - m_edgeWidth;
    m_startBottom = position.y <= m_edgeWidth;
    m_startTop = position.y >= screen.y - m_edgeWidth;
    if (!m_startLeft && !m_startRight && !m_startBottom && !m_startTop) {
        return;
    }
    m_startPanelPosition = {m_startLeft ? -screen.x : (m_startRight ? screen.x : 0.0f),
                            m_startBottom ? -screen.y : (m_startTop ? screen.y : 0.0f)};
    m_startTouchPosition = position;
    m_swipeActive = true;
    if (GameObject* panel = PanelTransform.get()) {
        panel->transform().SetLocalPosition(m_startPanelPosition);
    }
    if (GetTouchEnabled && SetTouchEnabled) {
        m_touchDrawActive = GetTouchEnabled();
        SetTouchEnabled(false);
    }
    ShowPanel(true);
}

// Distance is counted from the press: with 1280 pixels and a share of 0.2, a swipe begun at x = 10
// on the left has to end at 266 or beyond.
void ScreenSwipe::Release(Vector2 position, Vector2 screen, float now) {
    const Vector2 moved = position - m_startTouchPosition;
    // The finger has to travel into the screen from the edge it started at.
    const bool left = m_startLeft && SwipeEdgeLeft && moved.x >= ValidSwipePercent * screen.x;
    const bool right = m_startRight && SwipeEdgeRight && -moved.x >= ValidSwipePercent * screen.x;
    const bool top = m_startTop && SwipeEdgeTop && -moved.y >= ValidSwipePercent * screen.y;
    const bool bottom = m_startBottom && SwipeEdgeBottom && moved.y >= ValidSwipePercent * screen.y;
    m_validSwipe = left || right || top || bottom;
    m_swipeActive = false;
    m_slide = true;
    m_slideTime = now;
    const GameObject* panel = PanelTransform.get();
    m_slidePosition = panel != nullptr ? panel->transform().localPosition().XY() : m_startPanelPosition;
    m_slideDestination = m_validSwipe ? Vector2() : m_startPanelPosition;
}

void ScreenSwipe::Slide(float now) {
    // t counts in slide lengths of 0.12 s: a rejected swipe ends at t = 1, while a valid one
    // arrives then but waits until t = 3, 0.36 s after the release.
    const float t = (now - m_slideTime) / s_slideDuration;
    GameObject* panel = PanelTransform.get();
    if (panel != nullptr) {
        panel->transform().SetLocalPosition(Vector2::Lerp(m_slidePosition, m_slideDestination, Clamp01(t)));
    }
    // A valid swipe holds the panel in place a little longer before it goes.
    if (t < (m_validSwipe ? 3.0f : 1.0f)) {
        return;
    }
    m_slide = false;
    if (panel != nullptr) {
        panel->transform().SetLocalPosition(m_startPanelPosition);
    }
    ShowPanel(false);
    m_startLeft = m_startRight = m_startTop = m_startBottom = false;
    // Copied because the posted call runs later, when the members may already belong to a new
    // swipe. The check on self guards OnSwipe alone, so drawing is restored even if this object
    // has gone.
    const bool valid = m_validSwipe;
    const bool drawing = m_touchDrawActive;
    std::function<void(bool)> setDrawing = GetTouchEnabled ? SetTouchEnabled : nullptr;
    MainThreadQueue::Post([self = RefTo(this), valid, drawing, setDrawing] {
        if (setDrawing) {
            setDrawing(drawing);
        }
        if (ScreenSwipe* swipe = self.get(); valid && swipe != nullptr && swipe->OnSwipe) {
            swipe->OnSwipe();
        }
    });
}

}  // namespace qw
