#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace qw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, y down
    TouchPhase phase = TouchPhase::Began;
};

// A pointer event from any source: the mouse, a touch screen or a script.
struct PointerEvent {
    enum class Type { Down, Move, Up };

    PointerEvent() = default;
    PointerEvent(Type kind, int finger, Vector2 at, std::optional<Vector2> meant = std::nullopt)
        : type(kind), fingerId(finger), position(at), world(meant) {}

    Type type = Type::Down;
    int fingerId = 0;
    Vector2 position;  // screen pixels, y down
    // The world point a script meant, kept so that it reaches the game
    // without a round trip through the screen.
    std::optional<Vector2> world;
};

// The one input source the game reads. Events arrive between frames and are
// applied by BeginFrame, so "went down this frame" means since the last frame.
// The mouse counts as finger 0.
class Input {
public:
    static void Feed(const PointerEvent& event);
    static void FeedBack();
    // A step through pages: the mouse wheel and the page keys (+1 next, -1 previous).
    static void FeedPageStep(int step);
    // An arrow key: a step of keyboard focus (x +1 right, y +1 down).
    static void FeedNavigate(int dx, int dy);
    // Enter: activate what has the keyboard focus.
    static void FeedSubmit();
    // Applies the events that arrived since the last frame.
    static void BeginFrame();
    static void Reset();

    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    // Primary pointer position (the first finger down, or the last known one).
    static Vector2 mousePosition();
    // The world point of the primary pointer when its last event was given in
    // world units (scripts); none for a real mouse or finger.
    static std::optional<Vector2> mouseWorldPosition();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetBackDown();
    // The page steps fed since the last frame, summed.
    static int GetPageStep();
    // The arrow steps fed since the last frame, summed; zero when none.
    static int GetNavigateX();
    static int GetNavigateY();
    static bool GetSubmitDown();

    // Whether a screen point lies over an interface widget: asks the
    // connected pointer blocker; with none, nothing is over a widget.
    static bool IsPointerOverWidget(Vector2 screenPoint);

private:
    struct FingerState {
        int fingerId;
        Vector2 position;
        TouchPhase phase;
        bool moved;
    };
    static std::vector<PointerEvent> s_pending;
    static std::vector<FingerState> s_fingers;
    static bool s_backPending;
    static bool s_backDown;
    static int s_pageStepPending;
    static int s_pageStep;
    static int s_navigatePending[2];
    static int s_navigate[2];
    static bool s_submitPending;
    static bool s_submitDown;
    static bool s_downThisFrame;
    static bool s_upThisFrame;
    static bool s_primaryHeld;
    static int s_primaryFinger;
    static Vector2 s_primaryPosition;
    static std::optional<Vector2> s_primaryWorld;
};

}  // namespace qw
