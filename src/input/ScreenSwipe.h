#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"

namespace qw {

class GameObject;

// An edge swipe: a press near an allowed screen edge brings a panel in from
// beyond that edge under the finger; released far enough inwards it slides
// home and OnSwipe fires (at a later frame), otherwise it slides back out.
// The panel's local position is in screen pixels with y up, (0, 0) home.
class ScreenSwipe : public SingletonComponent<ScreenSwipe> {
public:
    static constexpr float s_slideDuration = 0.12f;  // unscaled seconds

    Ref<GameObject> PanelTransform;
    bool AllowXMovement = true;
    bool AllowYMovement = true;
    float EdgePercent = 0.05f;
    bool SwipeEdgeLeft = true;
    bool SwipeEdgeRight = false;
    bool SwipeEdgeTop = false;
    bool SwipeEdgeBottom = false;
    float ValidSwipePercent = 0.2f;
    std::function<void()> OnSwipe;
    // The drawing's touch switch; a swipe turns drawing off while it runs.
    // Without them drawing is left alone.
    std::function<bool()> GetTouchEnabled;
    std::function<void(bool)> SetTouchEnabled;

    // Shows or hides the swipe; the panel is hidden either way.
    void Active(bool active);
    bool IsSwiping() const { return m_swipeActive; }
    bool IsSliding() const { return m_slide; }

    void Start() override;
    void Update() override;

private:
    enum class Phase { None, Down, Held, Up };
    struct Pointer {
        Phase phase = Phase::None;
        Vector2 position;  // pixels, y up
    };
    Pointer ReadPointer(Vector2 screen) const;
    void Slide(float now);
    void BeginSwipe(Vector2 position, Vector2 screen);
    void Release(Vector2 position, Vector2 screen, float now);
    void ShowPanel(bool show);
    static Vector2 ScreenSize();

    bool m_swipeActive = false;
    Vector2 m_startPanelPosition;
    Vector2 m_startTouchPosition;
    float m_edgeWidth = 0.0f;
    bool m_touchDrawActive = true;
    bool m_startLeft = false;
    bool m_startRight = false;
    bool m_startTop = false;
    bool m_startBottom = false;
    bool m_slide = false;
    float m_slideTime = 0.0f;
    Vector2 m_slidePosition;
    Vector2 m_slideDestination;
    bool m_validSwipe = false;
};

}  // namespace qw
