/*
 * Drives a level from setup to results as a state machine. EnterState does a state's entry work
 * and may leave a follow-on in m_nextState, which Update enters on its next call, one state per
 * call. A solved level thus runs Solved, ShowAd, ShowResults, ReportAnalytics,
 * WaitForEndGameChoice. CapturePlaytime sets no follow-on, so the caller must request the state
 * after it. Work on other subsystems goes through the m_seams pointers, which may be null.
 */
#include "flow/GameStateManager.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/Logger.h"
#include "engine/Trace.h"
#include "flow/AnalyticsManager.h"
#include "flow/DataManager.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowInterface.h"
#include "flow/FlowLevel.h"
#include "flow/FlowPlayer.h"
#include "flow/FlowPresentation.h"
#include "flow/FlowStore.h"
#include "flow/PhysicsTime.h"
#include "flow/UIBase.h"

namespace qw {

namespace {

void SendAnalytics(const std::string& category, const std::string& parameter) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogEvent(category, parameter, 0);
    }
}

// Runs one step on a collaborator; an absent collaborator's steps are skipped.
template <class Seam, class... Params, class... Args>
void Step(Seam* seam, void (Seam::*step)(Params...), Args&&... args) {
    // Parameters and arguments are deduced as separate packs, so an argument may convert to the
    // declared type. Only methods returning void fit; calls whose result matters, such as
    // RetryLevel, test the pointer themselves.
    if (seam != nullptr) {
        (seam->*step)(std::forward<Args>(args)...);
    }
}

}  // namespace

// A pending follow-on wins over a new request: after Solved has queued ShowAd, asking for Retry
// only logs an error until the chain has run out. A retry that EnterState refuses is dropped
// without a message.
void GameStateManager::SetState(GameState newState) {
    if (m_nextState != GameState::Invalid) {
        Logger::LogError(std::string("Trying to change state (") + GameStateName(newState) +
                         ") while another pending state (" + GameStateName(m_nextState) +
                         ") change is in progress!");
        return;
    }
    EnterState(newState);
}

void GameStateManager::Update() {
    if (m_nextState == GameState::Invalid) {
        return;
    }
    const GameState next = m_nextState;
    // Must be cleared before SetState, which would otherwise refuse the change as still pending.
    // Clearing it afterwards would erase the follow-on that the entered state has just queued.
    m_nextState = GameState::Invalid;
    SetState(next);
}

// Moves the character's launches into the stored total without changing JumpCount: 3 stored and 2
// live become 5 stored and 0 live. Without a player the total stays as it is.
void GameStateManager::BankLaunches() {
    if (FlowPlayer* player = m_seams.Player) {
        StoredJumpCount += player->LaunchCount();
        player->SetLaunchCount(0);
    }
}

int GameStateManager::JumpCount() const {
    return StoredJumpCount + (m_seams.Player != nullptr ? m_seams.Player->LaunchCount() : 0);
}

void GameStateManager::ResumeTimer() {
    // While waiting for the player to start, a paused timer stays paused; entering Playing resumes
    // it.
    if (m_gameTimer.IsPaused() && m_state != GameState::WaitForPlayerStart) {
        m_gameTimer.ResumeTimer();
    }
}

// Restarts only the running stretch; StoredPlaytime keeps what was captured earlier.
void GameStateManager::ResetTimer() {
    m_gameTimer.EndTimer();
    m_gameTimer.StartTimer();
}

// Pause and focus events lead to the same two methods, and both may arrive for one switch away.
// The second finds the timer already paused and changes nothing.
void GameStateManager::OnApplicationPause(bool paused) {
    if (paused) {
        SendToBackground();
    } else {
        ReturnFromBackground();
    }
}

void GameStateManager::OnApplicationFocus(bool focus) {
    if (focus) {
        ReturnFromBackground();
    } else {
        SendToBackground();
    }
}

void GameStateManager::SendToBackground() {
    if (!m_gameTimer.IsPaused()) {
        // Remembers that the pause came from here, so that coming back does not resume a timer the
        // game had paused for its own reasons.
        m_resumeGameTimer = true;
        m_gameTimer.PauseTimer();
    }
}

void GameStateManager::ReturnFromBackground() {
    if (m_gameTimer.IsPaused() && m_resumeGameTimer) {
        m_gameTimer.ResumeTimer();
        m_resumeGameTimer = false;
    }
}

void GameStateManager::SetCurrentState(GameState state) {
    m_state = state;
    Trace::Emit("state", {{"state", GameStateName(state)}, {"mode", GameModeName(Mode)}});
}

// Refuses a retry while a level is being set up, scored, reloaded or left. States not listed, such
// as Playing, Failed and WaitForEndGameChoice, allow it, so a new state does too unless added
// here.
bool GameStateManager::RetryAllowedFrom(GameState state) {
    switch (state) {
        case GameState::Setup:
        case GameState::CapturePlaytime:
        case GameState::Solved:
        case GameState::ShowResults:
        case GameState::ReportAnalytics:
        case GameState::ShowAd:
        case GameState::Retry:
        case GameState::NextLevel:
        case GameState::Cleanup:
            return false;
        default:
            return true;
    }
}

float GameStateManager::RoundCompletionTime(float playtime) {
    // The product in single precision, the rounding in double, ties to even.
    const double tenths = static_cast<double>(playtime * 10.0f);
    double rounded = std::floor(tenths);
    const double fraction = tenths - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    return static_cast<float>(rounded / 10.0);
}

bool GameStateManager::EnterState(GameState newState) {
    if (newState == GameState::Retry) {
        // Checked before SetCurrentState because the answer depends on the state being left. On
        // refusal nothing has changed, not even the trace.
        if (!RetryAllowedFrom(m_state)) {
            return false;
        }
        EnterRetry();
        return true;
    }
    SetCurrentState(newState);
    switch (newState) {
        case GameState::Initialize:
            // Restart and NextLevel pass through here and start from zero. Retry goes straight to
            // Setup, so launches and time stored at a checkpoint survive it.
            StoredJumpCount = 0;
            StoredPlaytime = 0.0f;
            m_nextState = GameState::Setup;
            break;
        case GameState::Setup:
            EnterSetup();
            break;
        case GameState::Playing:
            // A paused timer carries on with the time it has; only one that is not paused is
            // started.
            if (m_gameTimer.IsPaused()) {
                m_gameTimer.ResumeTimer();
            } else {
                m_gameTimer.StartTimer();
            }
            if (OnPlaying) {
                OnPlaying();
            }
            break;
        case GameState::CapturePlaytime:
            EnterCapturePlaytime();
            break;
        case GameState::Solved:
            Step(m_seams.Store, &FlowStore::SetLastLevelSolved, true);
            if (OnSolved) {
                OnSolved(m_completeTime, 0);
            }
            m_nextState = GameState::ShowAd;
            break;
        case GameState::Failed:
            EnterFailed();
            break;
        case GameState::ShowResults:
            RecordResults();
            m_nextState = GameState::ReportAnalytics;
            break;
        case GameState::ReportAnalytics:
            m_nextState = GameState::WaitForEndGameChoice;
            break;
        case GameState::ShowAd:
            m_nextState = GameState::ShowResults;
            break;
        case GameState::Restart:
            EnterRestart();
            break;
        case GameState::NextLevel:
            Step(m_seams.Presentation, &FlowPresentation::ClearAll);
            Step(m_seams.Level, &FlowLevel::ClearFragments);
            Step(m_seams.Drawing, &FlowDrawing::ClearShapes);
            m_nextState = GameState::Initialize;
            break;
        case GameState::Cleanup:
            EnterCleanup();
            break;
        // The flow rests in these states until SetState is called, as no follow-on is queued.
        // Retry has already returned above and appears only to complete the switch.
        case GameState::Invalid:
        case GameState::WaitForPlayerStart:
        case GameState::WaitForEndGameChoice:
        case GameState::Finished:
        case GameState::Retry:
            break;
    }
    return true;
}

void GameStateManager::ReportMissingSeams() const {
    if (!ExpectsPlay) {
        return;
    }
    // Only these three count as required; a missing store, interface or drawing is passed over
    // silently.
    const std::pair<bool, const char*> required[] = {{m_seams.Level != nullptr, "level manager"},
                                                     {m_seams.Player != nullptr, "player manager"},
                                                     {m_seams.Presentation != nullptr, "effects manager"}};
    for (const auto& [connected, name] : required) {
        if (!connected) {
            Logger::LogError(std::string("GameStateManager: no ") + name + " is connected; its steps are skipped");
        }
    }
}

void GameStateManager::EnterSetup() {
    ReportMissingSeams();
    m_gameTimer.EndTimer();
    Step(m_seams.Presentation, &FlowPresentation::ClearAll);
    if (UserInterface != nullptr) {
        UserInterface->OnSetup();
        UserInterface->UpdateUI();
    }
    // Cleared at each setup and set again only on entering Solved, so an abandoned run stays
    // recorded as unsolved.
    Step(m_seams.Store, &FlowStore::SetLastLevelSolved, false);
    Step(m_seams.Store, &FlowStore::SetLastLevelHadAd, false);
    Step(m_seams.Level, &FlowLevel::SetupLevelObjects);
    const bool aidsOn = Mode != GameMode::Sandbox;
    Step(m_seams.Player, &FlowPlayer::SetGoalIndicatorActive, aidsOn);
    Step(m_seams.Player, &FlowPlayer::SetDeadzoneActive, aidsOn);
    Step(m_seams.Player, &FlowPlayer::SetHeightLineActive, aidsOn);
    Step(m_seams.Presentation, &FlowPresentation::SetZoomToFit, true);
    if (OnSetupComplete) {
        OnSetupComplete();
    }
    // Physics is switched on only after the level objects are prepared and OnSetupComplete has
    // run.
    PhysicsTime::Enable(true);
    Step(m_seams.Presentation, &FlowPresentation::Resume);
    const DataManager* data = DataManager::Instance();
    const bool autoComplete = data != nullptr && data->CheatInfo().AutoCompleteLevels;
    m_nextState = autoComplete ? GameState::Solved : GameState::WaitForPlayerStart;
}

void GameStateManager::EnterCapturePlaytime() {
    // Playtime is read before EndTimer ends the stretch it measures. The stored sum stays
    // unrounded: 12.5 stored plus 7.77 gives 20.27, and only m_completeTime becomes 20.3.
    StoredPlaytime += Playtime();
    m_gameTimer.EndTimer();
    m_completeTime = RoundCompletionTime(StoredPlaytime);
    if (UserInterface != nullptr) {
        UserInterface->UpdateUI();
    }
}

void GameStateManager::EnterFailed() {
    // The failed screen is opened by the fade's callback, so without a presentation there is
    // nothing to lead to it.
    if (m_seams.Presentation == nullptr) {
        return;
    }
    m_seams.Presentation->SlowTime(0.25f, 0.0f, {});
    // The fade outlives this call; it must not reach a manager that has gone.
    std::weak_ptr<Component> self = weak_from_this();
    m_seams.Presentation->ScreenFade(Color(0, 0, 0, 0), Color(1, 1, 1, 1), [self, this] {
        // The order matters: isDestroyed reads the object through the raw pointer, which is valid
        // only if the weak pointer has not expired. The seams are looked up when the callback
        // runs, so one disconnected during the fade is skipped.
        if (self.expired() || isDestroyed()) {
            return;
        }
        Step(m_seams.Interface, &FlowInterface::ShowDailyChallengeFailed);
        Step(m_seams.Presentation, &FlowPresentation::ResumeTime);
    });
}

// Clears the old run, then reloads. RetryLevel comes last so that the clearing steps cannot remove
// what the reload creates, such as new camera targets. With no level connected the reload counts
// as successful.
bool GameStateManager::ResetForReload(bool fromStart) {
    m_gameTimer.EndTimer();
    if (!fromStart) {
        Step(m_seams.Interface, &FlowInterface::HideScore);
    }
    Step(m_seams.Presentation, &FlowPresentation::ClearAll);
    Step(m_seams.Presentation, &FlowPresentation::CameraZoomOutImmediate);
    if (!fromStart) {
        Step(m_seams.Presentation, &FlowPresentation::ResumeTime);
    }
    Step(m_seams.Level, &FlowLevel::ClearFragments);
    Step(m_seams.Drawing, &FlowDrawing::ClearShapes);
    Step(m_seams.Presentation, &FlowPresentation::ResetAudio);
    Step(m_seams.Presentation, &FlowPresentation::ClearCameraTargets);
    if (m_seams.Level != nullptr && !m_seams.Level->RetryLevel(fromStart)) {
        // Nothing to play: back to the menus rather than into an empty level.
        Logger::LogError("GameStateManager: the level could not be loaded again; leaving it");
        return false;
    }
    return true;
}

void GameStateManager::EnterRetry() {
    SetCurrentState(GameState::Retry);
    m_nextState = ResetForReload(false) ? GameState::Setup : GameState::Cleanup;
}

void GameStateManager::EnterRestart() {
    // Goes through Initialize to zero the stored jumps and time, where EnterRetry goes to Setup
    // and keeps them.
    m_nextState = ResetForReload(true) ? GameState::Initialize : GameState::Cleanup;
}

void GameStateManager::EnterCleanup() {
    m_gameTimer.EndTimer();
    Step(m_seams.Player, &FlowPlayer::ResetDeadzoneHeight, 0.0f);
    Step(m_seams.Presentation, &FlowPresentation::ClearCameraTargets);
    Step(m_seams.Presentation, &FlowPresentation::ClearAll);
    Step(m_seams.Presentation, &FlowPresentation::CameraZoomOutImmediate);
    Step(m_seams.Level, &FlowLevel::ClearLevel);
    Step(m_seams.Drawing, &FlowDrawing::ClearShapes);
    Step(m_seams.Player, &FlowPlayer::SetHeightLineActive, false);
    // Asked after ClearLevel, so the choice between level select and home screen depends on the
    // level number outlasting the clearing.
    const bool catalogued = m_seams.Level != nullptr && m_seams.Level->LevelNumber() != -1;
    Step(m_seams.Interface, &FlowInterface::ShowMenu, catalogued);
    if (OnShowMenu) {
        OnShowMenu();
    }
    m_nextState = GameState::Finished;
}

void GameStateManager::RecordResults() {
    FlowLevel* level = m_seams.Level;
    const int jumpGoal = level != nullptr ? level->GetJumpGoal() : 0;
    const float timeGoal = level != nullptr ? level->GetTimeGoal() : 0.0f;
    float previousBestTime = 0.0f;
    int previousBestJumps = 0;
    // Goals are inclusive and use the rounded time: 20.04 seconds counts as 20.0 and meets a goal
    // of 20. JumpCount includes banked launches.
    const int completion =
        level != nullptr ? level->GetLevelComplete(true, timeGoal >= m_completeTime, jumpGoal >= JumpCount()) : 0;
    Trace::Emit("solved", {{"time", m_completeTime}, {"jumps", JumpCount()}, {"time_goal", timeGoal},
                           {"jump_goal", jumpGoal}, {"flags", completion}});
    if (level != nullptr) {
        // Levels outside the catalogue store only their completion; they have no bests and do not
        // add to the solved count.
        if (level->LevelNumber() == -1) {
            level->SetLevelCompletion(completion);
        } else {
            // Read before it is overwritten, since 0 marks a first solve. The solved flag makes it
            // nonzero afterwards, so replays neither raise the count nor send the event again.
            const int previous = level->GetLevelCompletion();
            level->SetLevelCompletion(completion);
            if (previous == 0 && m_seams.Store != nullptr) {
                m_seams.Store->SetLevelsCompleted(m_seams.Store->LevelsCompleted() + 1);
            }
            if (previous == 0) {
                // Catalogue numbers start at 0, so level 0 is sent as "Progress_Level_1".
                SendAnalytics("Progress", "Level_" + std::to_string(level->LevelNumber() + 1));
            }
            const std::string key = level->GetLevelKey();
            // The old bests must be fetched before the new ones are stored, or the results panel
            // would compare the run with itself.
            previousBestJumps = level->GetMinJumpCount(key);
            previousBestTime = level->GetMinTime(key);
            level->SetMinJumps(JumpCount());
            level->SetMinTime(m_completeTime);
            if (m_seams.Store != nullptr && !m_seams.Store->TutorialCompleted() && level->HasCompletedTutorial()) {
                m_seams.Store->SetTutorialCompleted(true);
                SendAnalytics("Progress_Tutorial", "Complete");
            }
        }
    }
    Step(m_seams.Player, &FlowPlayer::ApplyCollectables);
    // Saving comes after the counts, bests, tutorial flag and collectables are updated, so one
    // save covers them all.
    Step(m_seams.Store, &FlowStore::Save);
    Step(m_seams.Interface, &FlowInterface::ShowGameComplete, m_completeTime, JumpCount(), timeGoal, jumpGoal, previousBestTime, previousBestJumps);
}

}  // namespace qw
