#include "flow/GameStateManager.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Logger.h"
#include "engine/Trace.h"
#include "flow/AnalyticsManager.h"
#include "flow/DataManager.h"
#include "flow/FlowAchievements.h"
#include "flow/FlowAudio.h"
#include "flow/FlowCamera.h"
#include "flow/FlowCloud.h"
#include "flow/FlowDataStore.h"
#include "flow/FlowEffects.h"
#include "flow/FlowGameInterface.h"
#include "flow/FlowLevel.h"
#include "flow/FlowLevelObjects.h"
#include "flow/FlowMenu.h"
#include "flow/FlowPlayer.h"
#include "flow/FlowPlayerAids.h"
#include "flow/FlowScoreDisplay.h"
#include "flow/FlowScreens.h"
#include "flow/FlowSlingshot.h"
#include "flow/PhysicsTime.h"
#include "flow/UIBase.h"

namespace qw {

namespace {

void SendAnalytics(const std::string& category, const std::string& parameter) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogEvent(category, parameter, 0);
    }
}

}  // namespace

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
    m_nextState = GameState::Invalid;
    SetState(next);
}

int GameStateManager::JumpCount() const {
    return StoredJumpCount + (m_seams.Slingshot != nullptr ? m_seams.Slingshot->LaunchCount() : 0);
}

void GameStateManager::ResumeTimer() {
    if (m_gameTimer.IsPaused() && m_state != GameState::WaitForPlayerStart) {
        m_gameTimer.ResumeTimer();
    }
}

void GameStateManager::ResetTimer() {
    m_gameTimer.EndTimer();
    m_gameTimer.StartTimer();
}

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
        if (!RetryAllowedFrom(m_state)) {
            return false;
        }
        EnterRetry();
        return true;
    }
    SetCurrentState(newState);
    switch (newState) {
        case GameState::Initialize:
            StoredJumpCount = 0;
            StoredPlaytime = 0.0f;
            m_nextState = GameState::Setup;
            break;
        case GameState::Setup:
            EnterSetup();
            break;
        case GameState::Playing:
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
            if (m_seams.DataStore != nullptr) {
                m_seams.DataStore->SetLastLevelSolved(true);
            }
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
            if (m_seams.Effects != nullptr) {
                m_seams.Effects->ClearAll();
            }
            if (m_seams.Level != nullptr) {
                m_seams.Level->ClearFragments();
            }
            m_nextState = GameState::Initialize;
            break;
        case GameState::Cleanup:
            EnterCleanup();
            break;
        case GameState::Invalid:
        case GameState::WaitForPlayerStart:
        case GameState::WaitForEndGameChoice:
        case GameState::Finished:
        case GameState::Retry:
            break;
    }
    return true;
}

void GameStateManager::EnterSetup() {
    m_gameTimer.EndTimer();
    if (m_seams.Effects != nullptr) {
        m_seams.Effects->ClearAll();
    }
    if (UserInterface != nullptr) {
        UserInterface->OnSetup();
        UserInterface->UpdateUI();
    }
    if (m_seams.DataStore != nullptr) {
        m_seams.DataStore->SetLastLevelSolved(false);
        m_seams.DataStore->SetLastLevelHadAd(false);
    }
    if (m_seams.LevelObjects != nullptr) {
        m_seams.LevelObjects->Setup();
    }
    if (m_seams.PlayerAids != nullptr) {
        const bool aidsOn = Mode != GameMode::Sandbox;
        m_seams.PlayerAids->SetGoalIndicatorActive(aidsOn);
        m_seams.PlayerAids->SetDeadzoneActive(aidsOn);
        m_seams.PlayerAids->SetHeightLineActive(aidsOn);
    }
    if (m_seams.Camera != nullptr) {
        m_seams.Camera->SetZoomToFit(true);
    }
    if (OnSetupComplete) {
        OnSetupComplete();
    }
    PhysicsTime::Enable(true);
    if (m_seams.Effects != nullptr) {
        m_seams.Effects->Resume();
    }
    const DataManager* data = DataManager::Instance();
    const bool autoComplete = data != nullptr && data->CheatInfo().AutoCompleteLevels;
    m_nextState = autoComplete ? GameState::Solved : GameState::WaitForPlayerStart;
}

void GameStateManager::EnterCapturePlaytime() {
    StoredPlaytime += Playtime();
    m_gameTimer.EndTimer();
    m_completeTime = RoundCompletionTime(StoredPlaytime);
    if (UserInterface != nullptr) {
        UserInterface->UpdateUI();
    }
}

void GameStateManager::EnterFailed() {
    if (m_seams.Effects == nullptr) {
        return;
    }
    m_seams.Effects->SlowTime(0.25f, 0.0f, {});
    // The fade outlives this call; it must not reach a manager that has gone.
    std::weak_ptr<Component> self = weak_from_this();
    m_seams.Effects->ScreenFade(Color(0, 0, 0, 0), Color(1, 1, 1, 1), [self, this] {
        if (self.expired() || isDestroyed()) {
            return;
        }
        if (m_seams.Screens != nullptr) {
            m_seams.Screens->ShowDailyChallengeFailed();
        }
        if (m_seams.Effects != nullptr) {
            m_seams.Effects->ResumeTime();
        }
    });
}

void GameStateManager::ResetForReload(bool fromStart) {
    m_gameTimer.EndTimer();
    if (!fromStart && m_seams.ScoreDisplay != nullptr) {
        m_seams.ScoreDisplay->HideScore();
    }
    if (m_seams.Effects != nullptr) {
        m_seams.Effects->ClearAll();
        m_seams.Effects->CameraZoomOutImmediate();
        if (!fromStart) {
            m_seams.Effects->ResumeTime();
        }
    }
    if (m_seams.Level != nullptr) {
        m_seams.Level->ClearFragments();
    }
    if (m_seams.Audio != nullptr) {
        m_seams.Audio->Reset();
    }
    if (m_seams.Camera != nullptr) {
        m_seams.Camera->Cleanup();
    }
    if (m_seams.Level != nullptr) {
        m_seams.Level->RetryLevel(fromStart);
    }
}

void GameStateManager::EnterRetry() {
    SetCurrentState(GameState::Retry);
    ResetForReload(false);
    m_nextState = GameState::Setup;
}

void GameStateManager::EnterRestart() {
    ResetForReload(true);
    m_nextState = GameState::Initialize;
}

void GameStateManager::EnterCleanup() {
    m_gameTimer.EndTimer();
    if (m_seams.PlayerAids != nullptr) {
        m_seams.PlayerAids->ResetDeadzoneHeight(0.0f);
    }
    if (m_seams.Camera != nullptr) {
        m_seams.Camera->Cleanup();
    }
    if (m_seams.Effects != nullptr) {
        m_seams.Effects->ClearAll();
        m_seams.Effects->CameraZoomOutImmediate();
    }
    if (m_seams.Level != nullptr) {
        m_seams.Level->ClearLevel();
    }
    if (m_seams.PlayerAids != nullptr) {
        m_seams.PlayerAids->SetHeightLineActive(false);
    }
    if (m_seams.Menu != nullptr) {
        m_seams.Menu->MenuInterface().SetActiveUI();
        const bool catalogued = m_seams.Level != nullptr && m_seams.Level->LevelNumber() != -1;
        if (!catalogued) {
            m_seams.Menu->ShowHomeScreen();
        } else {
            if (m_seams.Effects != nullptr) {
                m_seams.Menu->SetupCamera(m_seams.Effects->CameraZoomInSize());
            }
            m_seams.Menu->ShowLevelSelect();
        }
    }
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
    if (level != nullptr) {
        const int completion = level->GetLevelComplete(true, timeGoal >= m_completeTime, jumpGoal >= JumpCount());
        if (level->LevelNumber() == -1) {
            level->SetLevelCompletion(completion);
        } else {
            const int previous = level->GetLevelCompletion();
            level->SetLevelCompletion(completion);
            if (previous == 0) {
                if (m_seams.DataStore != nullptr) {
                    m_seams.DataStore->SetLevelsCompleted(m_seams.DataStore->LevelsCompleted() + 1);
                }
                SendAnalytics("Progress", "Level_" + std::to_string(level->LevelNumber() + 1));
            }
            const std::string key = level->GetLevelKey();
            previousBestJumps = level->GetMinJumpCount(key);
            previousBestTime = level->GetMinTime(key);
            level->SetMinJumps(JumpCount());
            level->SetMinTime(m_completeTime);
            if (m_seams.DataStore != nullptr && !m_seams.DataStore->TutorialCompleted() &&
                level->HasCompletedTutorial()) {
                m_seams.DataStore->SetTutorialCompleted(true);
                SendAnalytics("Progress_Tutorial", "Complete");
            }
        }
    }
    if (m_seams.Achievements != nullptr) {
        m_seams.Achievements->CalculateAchievements();
    }
    if (m_seams.Player != nullptr) {
        m_seams.Player->ApplyCollectables();
    }
    if (m_seams.DataStore != nullptr) {
        m_seams.DataStore->Save();
    }
    if (m_seams.Cloud != nullptr) {
        m_seams.Cloud->CloudSave();
    }
    if (m_seams.GameInterface != nullptr) {
        m_seams.GameInterface->ShowGameComplete(m_completeTime, JumpCount(), timeGoal, jumpGoal, previousBestTime,
                                                previousBestJumps);
    }
}

}  // namespace qw
