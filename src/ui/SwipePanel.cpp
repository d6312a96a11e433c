/*
 * Moves three page widgets sideways with the pointer and rotates their roles when a page has been
 * turned. A press arms the panel, drags place the pages directly, and letting go starts a timed
 * scroll either to a neighbour or back to rest. Update then drives that scroll frame by frame,
 * swaps the pages at its end and only after that runs the callbacks. UpdatePosition is the one
 * place that sets the pages' x, so each movement goes through it.
 */
#include "ui/SwipePanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "ui/PageSelectBar.h"
#include "ui/Widget.h"

namespace qw {

void SwipePanel::Build(const std::function<Widget*(GameObject& parent)>& makePage) {
    m_center = makePage(gameObject());
    m_left = makePage(gameObject());
    m_right = makePage(gameObject());
    // While the view width is still 0 this shows the centre page alone; UpdateViewSize lays the
    // pages out once a width is known.
    UpdatePosition(0.0f);
}

const Widget* SwipePanel::View() const { return gameObject().GetComponent<Widget>(); }

float SwipePanel::CanvasScale() const {
    const Widget* view = View();
    // Falls back to 1 because callers divide by the result.
    return view != nullptr && view->UnitScale() > 0.0f ? view->UnitScale() : 1.0f;
}

void SwipePanel::UpdateViewSize() {
    const Widget* view = View();
    if (view == nullptr || view->ScreenRect().width <= 0.0f) {
        return;
    }
    m_viewWidth = view->ScreenRect().width / CanvasScale();
    // A view 960 wide gives a threshold of 80 and lets the end pages give by 240.
    m_scrollThreshold = m_viewWidth / s_thresholdDivisor;
    m_scrollPastEnd = m_viewWidth * s_pastEndFraction;
    if (m_viewWidth != m_prevViewWidth) {
        m_prevViewWidth = m_viewWidth;
        UpdatePosition(0.0f);
    }
}

void SwipePanel::UpdatePosition(float offset) {
    // On the first page of a view 800 wide a drag of 500 is held to 200. The left page would then
    // stand at -600 and show, so it is parked at -1400 instead.
    if (OnFirstPage()) {
        offset = std::min(offset, m_scrollPastEnd);
    }
    if (OnLastPage()) {
        offset = std::max(offset, -m_scrollPastEnd);
    }
    const float w = m_viewWidth;
    // At an end the page beyond it is parked out of the way, so a drag past
    // the edge shows nothing there.
    const float left = OnFirstPage() && m_scrollPosition >= 0.0f ? offset - 2.0f * w : offset - w;
    const float right = OnLastPage() && m_scrollPosition <= 0.0f ? offset + 2.0f * w : offset + w;
    const std::pair<Widget*, float> places[] = {{m_center, offset}, {m_left, left}, {m_right, right}};
    for (const auto& [page, x] : places) {
        if (page == nullptr) {
            continue;
        }
        page->Position.x = x;
        // Only what reaches into the view is shown (and can be pressed).
        const bool inView = w <= 0.0f ? page == m_center : std::fabs(x) < w;
        if (inView != page->IsShown()) {
            page->SetShown(inView, false);
        }
    }
    m_scrollPosition = offset;
}

float SwipePanel::Ease(float t) const {
    if (SwipeCurve.size() < 2) {
        return t;
    }
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(SwipeCurve.size() - 1);
    // Stopping at the last segment keeps i + 1 inside the curve: with five samples t = 1 gives at
    // = 4, i = 3 and a fraction of 1, which is the last sample.
    const size_t i = std::min(static_cast<size_t>(at), SwipeCurve.size() - 2);
    return Lerp(SwipeCurve[i], SwipeCurve[i + 1], at - static_cast<float>(i));
}

void SwipePanel::PotentialDrag(Vector2) {
    // A press during a scroll is not taken up, so the Drag and Release that follow it do nothing.
    if (!m_scrolling && !m_pointerDown) {
        m_pointerDown = true;
    }
}

void SwipePanel::Drag(Vector2 pointer, Vector2 press) {
    if (!m_pointerDown || m_scrolling) {
        return;
    }
    // Right to left the pages run the other way, and so does the offset on screen.
    const float across = Widget::s_rightToLeft ? press.x - pointer.x : pointer.x - press.x;
    // One page width is the limit, as there is no page object beyond the neighbours.
    const float d = std::clamp(across / CanvasScale(), -m_viewWidth, m_viewWidth);
    UpdatePosition(d);
}

void SwipePanel::Release(Vector2, bool dragged) {
    if (!m_pointerDown) {
        return;
    }
    m_pointerDown = false;
    if (dragged && !m_scrolling) {
        Settle();
    }
}

void SwipePanel::Settle() {
    const float offset = m_scrollPosition;
    if (offset == 0.0f || m_viewWidth <= 0.0f) {
        return;
    }
    float target = 0.0f;
    if (offset > m_scrollThreshold && !OnFirstPage()) {
        target = m_viewWidth;
    } else if (offset < -m_scrollThreshold && !OnLastPage()) {
        target = -m_viewWidth;
    }
    // The time follows the distance left. At width 960 an offset of 100 has 860 to go and takes
    // about 0.36 s; an offset of 60 goes back to 0, and its 0.025 s is raised to 0.1 s.
    StartScroll(offset, target, std::max(s_scrollDurationMax * std::fabs(target - offset) / m_viewWidth, s_scrollDurationMin));
}

void SwipePanel::StartScroll(float from, float to, float duration) {
    m_scrolling = true;
    m_scrollStartTime = Time::unscaledTime();
    m_scrollStartPosition = from;
    m_scrollEndPosition = to;
    m_scrollDuration = duration;
}

void SwipePanel::ScrollTo(int index, std::function<void()> onComplete) {
    UpdateViewSize();
    m_scrollToIndex = index;
    m_onScrollToComplete = std::move(onComplete);
    // It moves one page width in 0.2 s however far away the index is; SwapPanels later takes the
    // index from m_scrollToIndex instead of counting one on.
    StartScroll(0.0f, index < m_panelIndex ? m_viewWidth : -m_viewWidth, s_scrollDurationMax * 0.5f);
    SelectInBar(index);
}

void SwipePanel::JumpTo(int index) {
    m_panelIndex = index;
    SelectInBar(index);
    UpdatePosition(0.0f);
}

void SwipePanel::SelectInBar(int index) {
    if (PageBar == nullptr || PageBar->Count() <= 0) {
        return;
    }
    const int count = PageBar->Count();
    // The bar shows the pages in groups of its own size: index 7 with 5 marks gives offset 5 and
    // mark 2.
    PageBar->IndexOffset = index / count * count;
    PageBar->SetSelected(index % count);
}

void SwipePanel::SwapPanels(bool right) {
    if (right) {
        std::swap(m_left, m_center);  // centre -> left, left -> centre
        std::swap(m_center, m_right);  // old left -> right, right -> centre
        m_panelIndex = m_scrollToIndex >= 0 ? m_scrollToIndex : m_panelIndex + 1;
        m_dirty = m_right;
        m_dirtyIndex = m_panelIndex + 1;
    } else {
        std::swap(m_right, m_center);
        std::swap(m_center, m_left);
        m_panelIndex = m_scrollToIndex >= 0 ? m_scrollToIndex : m_panelIndex - 1;
        m_dirty = m_left;
        m_dirtyIndex = m_panelIndex - 1;
    }
    m_scrollToIndex = -1;
    // The new centre page already stood at 0 when the scroll ended, so resetting the offset moves
    // nothing the player sees.
    UpdatePosition(0.0f);
}

void SwipePanel::Update() {
    UpdateViewSize();
    if (!m_scrolling) {
        return;
    }
    const float t = m_scrollDuration > 0.0f ? std::min((Time::unscaledTime() - m_scrollStartTime) / m_scrollDuration, 1.0f)
                                            : 1.0f;
    UpdatePosition(Lerp(m_scrollStartPosition, m_scrollEndPosition, Ease(t)));
    if (t < 1.0f) {
        return;
    }
    // Cleared before the callbacks, so they find the panel at rest with the dirty page already
    // set.
    m_scrolling = false;
    if (m_scrollEndPosition != 0.0f) {
        SwapPanels(m_scrollPosition < 0.0f);
        if (OnScrollComplete) {
            OnScrollComplete();
        }
        // The callback is taken out of the member before it runs, so it runs once and may store a
        // new one through ScrollTo.
        if (auto done = std::exchange(m_onScrollToComplete, nullptr)) {
            done();
        }
    }
    SelectInBar(m_panelIndex);
}

}  // namespace qw
