#pragma once

#include <functional>

#include "engine/SingletonComponent.h"
#include "flow/FlowSeams.h"
#include "flow/GameMode.h"
#include "flow/GameState.h"
#include "flow/GameTimer.h"

namespace qw {

class UIBase;

// The game-flow state machine. SetState performs a transition at once; a
// transition may name one follow-on, applied by the next frame update, so an
// automatic chain advances one link per frame. While a follow-on is pending
// every other request is refused.
class GameStateManager : public SingletonComponent<GameStateManager> {
public:
    void SetState(GameState newState);

    GameState State() const { return m_state; }
    GameMode Mode = GameMode::None;
    // False in scenes with no level to play (the drawing demo, the section
    // viewer), which run the flow without the level, player and effects
    // managers; elsewhere Setup logs an error for each of them missing.
    bool ExpectsPlay = true;

    // The timer's current reading.
    float Playtime() const { return m_gameTimer.GetTime(); }
    // Banked jumps plus the current slingshot's launches.
    int JumpCount() const;
    // A save point banks the launches so far; the slingshot counts from 0 again.
    void BankLaunches();
    float TotalPlaytime() const { return StoredPlaytime + Playtime(); }
    int StoredJumpCount = 0;
    float StoredPlaytime = 0.0f;

    void PauseTimer() { m_gameTimer.PauseTimer(); }
    // Only a paused timer resumes, and never while waiting for the first move.
    void ResumeTimer();
    void ResetTimer();

    // Single-target callbacks: assigning replaces the previous target.
    std::function<void()> OnSetupComplete;
    std::function<void()> OnPlaying;
    std::function<void(float time, int shapes)> OnSolved;
    std::function<void()> OnShowMenu;

    // The active interface, set by UIBase::SetActiveUI.
    UIBase* UserInterface = nullptr;

    FlowSeams& Seams() { return m_seams; }
    // Plugs a collaborator into the live manager's seam, if a manager lives.
    template <class Seam>
    static void Connect(Seam* FlowSeams::*seam, Seam* collaborator) {
        if (GameStateManager* flow = Instance()) {
            flow->m_seams.*seam = collaborator;
        }
    }
    // Unplugs it again, unless another has taken its place meanwhile.
    template <class Seam>
    static void Disconnect(Seam* FlowSeams::*seam, const Seam* collaborator) {
        if (GameStateManager* flow = Instance(); flow != nullptr && flow->m_seams.*seam == collaborator) {
            flow->m_seams.*seam = nullptr;
        }
    }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focus) override;

private:
    // Runs the entry steps of a state; false when the retry guard refuses it.
    bool EnterState(GameState newState);
    // Logs an error for each subsystem play needs that has not connected.
    void ReportMissingSeams() const;
    void EnterSetup();
    void EnterCapturePlaytime();
    void EnterFailed();
    void EnterRetry();
    void EnterRestart();
    void EnterCleanup();
    void RecordResults();
    // Leaving the level's play: the steps Retry and Restart share. False
    // when the level could not be loaded again.
    bool ResetForReload(bool fromStart);
    void SetCurrentState(GameState state);
    void SendToBackground();
    void ReturnFromBackground();
    static bool RetryAllowedFrom(GameState state);
    static float RoundCompletionTime(float playtime);

    GameState m_state = GameState::Invalid;
    GameState m_nextState = GameState::Invalid;
    GameTimer m_gameTimer;
    bool m_resumeGameTimer = false;
    float m_completeTime = 0.0f;
    FlowSeams m_seams;
};

}  // namespace qw
