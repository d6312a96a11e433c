/*
 * Counts seconds down on screen and then runs a callback. StartCountdown pauses the game's timer
 * and starts its own, Update turns the elapsed time into the number shown and finishes the count,
 * and StopCountdown abandons it, dropping the callback unrun and resuming the game's timer.
 * m_enabled marks a running count, also while it is paused.
 */
#include "ui/CountdownController.h"

#include <cmath>
#include <string>

#include "engine/Trace.h"
#include "flow/GameStateManager.h"
#include "ui/UIText.h"

namespace qw {

void CountdownController::Awake() {
    SingletonComponent::Awake();
    if (Instance() == this) {
        SolveCountdown::Connect(this);
    }
}

void CountdownController::OnDestroy() {
    SolveCountdown::Disconnect(this);
    SingletonComponent::OnDestroy();
}

void CountdownController::Start() { m_enabled = false; }

void CountdownController::StartCountdown(std::function<void()> onComplete) {
    // A start during a running count is ignored, and its callback with it.
    if (m_enabled) {
        return;
    }
    if (GameStateManager* flow = GameStateManager::Instance()) {
        flow->PauseTimer();
    }
    m_timer.StartTimer();
    m_enabled = true;
    m_shown = -1;
    m_onComplete = std::move(onComplete);
    Trace::Emit("countdown", {{"action", "start"}, {"seconds", Duration}});
}

void CountdownController::StopCountdown() {
    m_timer.EndTimer();
    m_enabled = false;
    ClearText();
    m_onComplete = nullptr;
    if (GameStateManager* flow = GameStateManager::Instance()) {
        flow->ResumeTimer();
    }
    Trace::Emit("countdown", {{"action", "stop"}});
}

void CountdownController::PauseCountdown() {
    if (!m_enabled) {
        return;
    }
    m_timer.PauseTimer();
    if (Text != nullptr) {
        Text->Hide(false);
    }
}

void CountdownController::ResumeCountdown() {
    if (!m_enabled) {
        return;
    }
    m_timer.ResumeTimer();
    if (Text != nullptr) {
        Text->Show(false);
    }
}

void CountdownController::OnApplicationPause(bool paused) {
    // Only a pause made here is undone on return, so a count already held by PauseCountdown stays
    // held. When pause and focus loss both arrive, the second finds the timer paused and changes
    // nothing.
    if (paused && m_enabled && !m_timer.IsPaused()) {
        m_resumeGameTimer = true;
        m_timer.PauseTimer();
    } else if (!paused && m_resumeGameTimer) {
        m_resumeGameTimer = false;
        m_timer.ResumeTimer();
    }
}

void CountdownController::SetText(const std::string& text) {
    if (Text != nullptr) {
        Text->SetText(text);
    }
}

void CountdownController::ClearText() {
    if (Text != nullptr) {
        Text->Hide(false);
        Text->SetText("");
    }
}

void CountdownController::Update() {
    if (!m_enabled) {
        return;
    }
    const float t = m_timer.GetTime();
    if (t < static_cast<float>(Duration)) {
        // Rounding up shows whole seconds still to go: with Duration 3, 0.2 gives 3, 1.0 gives 2
        // and 2.9 gives 1. Zero is not shown.
        const int left = static_cast<int>(std::ceil(static_cast<float>(Duration) - t));
        if (left != m_shown) {
            m_shown = left;
            SetText(std::to_string(left));
            Trace::Emit("countdown", {{"action", "tick"}, {"seconds", left}});
        }
        if (Text != nullptr && !m_timer.IsPaused()) {
            Text->Show(false);
        }
        return;
    }
    m_enabled = false;
    ClearText();
    Trace::Emit("countdown", {{"action", "complete"}});
    // The callback is moved out and m_enabled cleared before the call, so the callback can start a
    // new countdown without being ignored or having its own callback wiped.
    auto done = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (done) {
        done();
    }
}

}  // namespace qw
