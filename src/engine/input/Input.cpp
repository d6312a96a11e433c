/*
 * Collects pointer, back, page, navigation and submit input between frames and turns it into a
 * state that stays fixed for a whole frame. The Feed methods only queue events or add to pending
 * values; BeginFrame moves these into the current ones, which the getters read. It must run once
 * per frame before the getters are used. Pointer events drive two views at once: a list of fingers
 * with phases, and a mouse imitated by one primary finger. All state is static and unlocked, so
 * feeding and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <utility>

#include <algorithm>

#include "engine/input/PointerBlocker.h"

namespace qw {

std::vector<PointerEvent> Input::s_pending;
std::vector<Input::FingerState> Input::s_fingers;
bool Input::s_backPending = false;
bool Input::s_backDown = false;
int Input::s_pageStepPending = 0;
int Input::s_pageStep = 0;
int Input::s_navigatePending[2] = {0, 0};
int Input::s_navigate[2] = {0, 0};
bool Input::s_submitPending = false;
bool Input::s_submitDown = false;
bool Input::s_downThisFrame = false;
bool Input::s_upThisFrame = false;
bool Input::s_primaryHeld = false;
// Kept after the finger lifts; it means a held button only together with s_primaryHeld.
int Input::s_primaryFinger = -1;
Vector2 Input::s_primaryPosition;
std::optional<Vector2> Input::s_primaryWorld;

void Input::Feed(const PointerEvent& event) { s_pending.push_back(event); }

void Input::FeedBack() { s_backPending = true; }

// Steps add up until the next BeginFrame: +1, +1 and -1 give one step of +1.
void Input::FeedPageStep(int step) { s_pageStepPending += step; }

void Input::FeedNavigate(int dx, int dy) {
    s_navigatePending[0] += dx;
    s_navigatePending[1] += dy;
}

void Input::FeedSubmit() { s_submitPending = true; }

void Input::BeginFrame() {
    // Fingers that ended last frame are gone; the rest stand still until moved.
    s_fingers.erase(std::remove_if(s_fingers.begin(), s_fingers.end(),
                                   [](const FingerState& f) {
                                       // An ended finger stays listed for one frame, so callers
                                       // get to see its last phase.
                                       return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                   }),
                    s_fingers.end());
    for (auto& f : s_fingers) {
        f.phase = TouchPhase::Stationary;
        f.moved = false;
    }
    s_downThisFrame = false;
    s_upThisFrame = false;
    s_backDown = s_backPending;
    s_backPending = false;
    s_pageStep = s_pageStepPending;
    s_pageStepPending = 0;
    s_navigate[0] = std::exchange(s_navigatePending[0], 0);
    s_navigate[1] = std::exchange(s_navigatePending[1], 0);
    s_submitDown = std::exchange(s_submitPending, false);

    // Events are applied in order, so a press and release fed in one frame set both
    // s_downThisFrame and s_upThisFrame while the finger shows only Ended.
    for (const PointerEvent& e : s_pending) {
        auto it = std::find_if(s_fingers.begin(), s_fingers.end(),
                               [&](const FingerState& f) { return f.fingerId == e.fingerId; });
        switch (e.type) {
            case PointerEvent::Type::Down:
                if (it == s_fingers.end()) {
                    s_fingers.push_back({e.fingerId, e.position, TouchPhase::Began, false});
                } else {
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
                // Further fingers do not press the button again, and none takes over when the
                // primary one lifts; the next Down becomes primary.
                if (!s_primaryHeld) {
                    s_primaryHeld = true;
                    s_primaryFinger = e.fingerId;
                    s_downThisFrame = true;
                }
                break;
            case PointerEvent::Type::Move:
                if (it != s_fingers.end()) {
                    it->position = e.position;
                    // A finger that lands and moves in one frame still reports Began, so its start
                    // is not missed.
                    if (it->phase != TouchPhase::Began) {
                        it->phase = TouchPhase::Moved;
                    }
                }
                break;
            case PointerEvent::Type::Up:
                if (it != s_fingers.end()) {
                    it->position = e.position;
                    it->phase = TouchPhase::Ended;
                }
                if (s_primaryHeld && e.fingerId == s_primaryFinger) {
                    s_primaryHeld = false;
                    s_upThisFrame = true;
                }
                break;
        }
        // The mouse position follows the primary finger, and any pointer while none is down.
        if (e.fingerId == s_primaryFinger || !s_primaryHeld) {
            s_primaryPosition = e.position;
            s_primaryWorld = e.world;
        }
    }
    s_pending.clear();
}

// Drops a held press too, without reporting a release.
void Input::Reset() {
    s_pending.clear();
    s_fingers.clear();
    s_backPending = s_backDown = s_downThisFrame = s_upThisFrame = s_primaryHeld = false;
    s_pageStepPending = s_pageStep = 0;
    s_navigatePending[0] = s_navigatePending[1] = s_navigate[0] = s_navigate[1] = 0;
    s_submitPending = s_submitDown = false;
    s_primaryFinger = -1;
    s_primaryPosition = {};
    s_primaryWorld.reset();
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && s_downThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && s_primaryHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && s_upThisFrame; }
Vector2 Input::mousePosition() { return s_primaryPosition; }
std::optional<Vector2> Input::mouseWorldPosition() { return s_primaryWorld; }

int Input::touchCount() { return static_cast<int>(s_fingers.size()); }

// Indexes shift as ended fingers are removed, so follow a finger by its fingerId; an index out of
// range gives a default Touch.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        return {};
    }
    const FingerState& f = s_fingers[static_cast<size_t>(index)];
    return {f.fingerId, f.position, f.phase};
}

bool Input::GetBackDown() { return s_backDown; }

int Input::GetPageStep() { return s_pageStep; }

int Input::GetNavigateX() { return s_navigate[0]; }

int Input::GetNavigateY() { return s_navigate[1]; }

bool Input::GetSubmitDown() { return s_submitDown; }


bool Input::IsPointerOverWidget(Vector2 screenPoint) {
    // With no blocker connected, no point counts as covered.
    const PointerBlocker* blocker = PointerBlocker::Connected();
    return blocker != nullptr && blocker->BlocksPointer(screenPoint);
}

}  // namespace qw
