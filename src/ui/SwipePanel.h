#pragma once

#include <functional>
#include <vector>

#include "ui/UIDragTarget.h"

namespace qw {

class GameObject;
class PageSelectBar;
class Widget;

// A row of pages the player drags sideways with a finger or the mouse. Only
// three page objects exist, the one shown and one on each side; when a
// scroll ends they rotate, so the object that went out of sight comes round
// to the far side (the dirty page) to be filled with the page it will show.
// A drag past the scroll threshold turns the page when it is let go, a
// shorter one settles back; the first and last pages give a little past
// their edge and always settle back. Offsets are reference pixels of the
// canvas, positive towards the previous page (to the right, or to the left
// in a right-to-left language, where the pages run the other way).
class SwipePanel : public UIDragTarget {
public:
    // Samples of the easing over the scroll's time, evenly spaced from t = 0 to 1.
    std::vector<float> SwipeCurve{0.0f, 1.0f};
    PageSelectBar* PageBar = nullptr;
    // How many pages there are.
    int PanelCount = 1;
    std::function<void()> OnScrollComplete;

    static constexpr float s_scrollDurationMax = 0.4f;
    static constexpr float s_scrollDurationMin = 0.1f;
    // The view width over this is a drag that turns the page.
    static constexpr float s_thresholdDivisor = 12.0f;
    static constexpr float s_pastEndFraction = 0.25f;

    // Builds the centre page with `makePage` under the panel's object, and
    // its two copies beside it.
    void Build(const std::function<Widget*(GameObject& parent)>& makePage);

    Widget* CenterPanel() const { return m_center; }
    Widget* LeftPanel() const { return m_left; }
    Widget* RightPanel() const { return m_right; }
    Widget* DirtyPanel() const { return m_dirty; }
    int PanelIndex() const { return m_panelIndex; }
    int DirtyPanelIndex() const { return m_dirtyIndex; }
    bool IsScrolling() const { return m_scrolling; }
    bool IsPointerDown() const { return m_pointerDown; }
    float ScrollPosition() const { return m_scrollPosition; }
    float ViewWidth() const { return m_viewWidth; }

    // Scrolls one page width towards page `index`, which the page object
    // coming into view must already show; `onComplete` runs when it is there.
    void ScrollTo(int index, std::function<void()> onComplete);
    // Page `index` is the one shown, without moving.
    void JumpTo(int index);
    // Reads the view's width from the panel's rectangle; a new width lays
    // the pages out again at rest.
    void UpdateViewSize();
    // The easing at t in 0..1.
    float Ease(float t) const;

    void PotentialDrag(Vector2 press) override;
    void Drag(Vector2 pointer, Vector2 press) override;
    void Release(Vector2 pointer, bool dragged) override;
    void Update() override;

private:
    void UpdatePosition(float offset);
    void StartScroll(float from, float to, float duration);
    void Settle();
    void SwapPanels(bool right);
    void SelectInBar(int index);
    const Widget* View() const;
    float CanvasScale() const;
    bool OnFirstPage() const { return m_panelIndex <= 0; }
    bool OnLastPage() const { return m_panelIndex >= PanelCount - 1; }

    Widget* m_left = nullptr;
    Widget* m_center = nullptr;
    Widget* m_right = nullptr;
    Widget* m_dirty = nullptr;
    int m_dirtyIndex = -1;
    float m_scrollPosition = 0.0f;
    bool m_scrolling = false;
    float m_viewWidth = 0.0f;
    float m_prevViewWidth = 0.0f;
    float m_scrollThreshold = 0.0f;
    float m_scrollPastEnd = 0.0f;
    float m_scrollStartTime = 0.0f;
    float m_scrollStartPosition = 0.0f;
    float m_scrollEndPosition = 0.0f;
    float m_scrollDuration = 0.0f;
    int m_scrollToIndex = -1;
    int m_panelIndex = 0;
    std::function<void()> m_onScrollToComplete;
    bool m_pointerDown = false;
};

}  // namespace qw
