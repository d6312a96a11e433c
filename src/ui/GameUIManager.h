#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/SingletonComponent.h"
#include "flow/FlowInterface.h"
#include "flow/UIBase.h"
#include "ui/HintCameraFrame.h"
#include "ui/LanguageListener.h"
#include "ui/ScreenType.h"

namespace qw {

class StarBar;
class UIButton;
class UIProgressBar;
class UIImage;
class UIText;
class Widget;

// The interface the game flow talks to while a level is played: the
// gameplay screen with its goal countdowns, the statistics before the first
// launch, pause and the quit question, the results, the sandbox map, share,
// and the daily challenge's watch that fails the run when its time or jumps
// run out. It acts only while it is the flow's active interface.
class GameUIManager : public SingletonComponent<GameUIManager>,
                      public UIBase,
                      public FlowInterface,
                      public LanguageListener {
public:
    Widget* ButtonMenu = nullptr;
    Widget* ButtonHome = nullptr;
    Widget* ButtonMap = nullptr;
    Widget* ButtonZoom = nullptr;
    Widget* ButtonHint = nullptr;
    UIButton* ButtonPen = nullptr;
    UIProgressBar* HintProgress = nullptr;
    Widget* NoHintText = nullptr;
    Widget* HintBar = nullptr;
    Widget* GamePanel = nullptr;
    Widget* GameCompletePanel = nullptr;
    Widget* StatsPanel = nullptr;
    Widget* StatsCollectablePanel = nullptr;
    Widget* StatsStarPanel = nullptr;
    Widget* StatsJumpPanel = nullptr;
    Widget* StatsTimerPanel = nullptr;
    Widget* ChallengeSetupPanel = nullptr;
    Widget* MapPanel = nullptr;
    Widget* MapContainer = nullptr;
    Widget* TimerPanel = nullptr;
    Widget* JumpPanel = nullptr;
    UIText* FPS = nullptr;
    Widget* SkipCheckpointButton = nullptr;
    Widget* GameOverTimeImage = nullptr;
    Widget* GameOverJumpImage = nullptr;
    UIText* CompleteText = nullptr;
    UIText* LevelTimeText = nullptr;
    UIText* LevelJumpsText = nullptr;
    UIText* CollectableText = nullptr;
    UIText* TimerText = nullptr;
    UIText* JumpText = nullptr;
    StarBar* LevelStars = nullptr;
    UIButton* ZoomButtonImage = nullptr;
    std::string ZoomOutSprite = "zoom_out";
    std::string ZoomInSprite = "zoom_in";

    static constexpr const char* s_screenshotFilename = "screenshot.png";

    // Finds the widgets by name under this object (the interface's canvas).
    void Bind();

    void OnSetup() override;
    void UpdateUI() override;
    void OnSetupComplete();
    void OnPlaying();
    void OnSolved(float time, int shapes);
    // Leaving the level from inside the hint takes the sketch and the
    // camera's saved place with it.
    void OnShowMenu();
    void ShowGameComplete(float time, int jumpCount, float timeGoal, int jumpGoal, float previousBestTime,
                          int previousBestJumps) override;
    void ShowDailyChallengeFailed() override;
    void HideScore() override;
    // Through the menu manager; nothing happens in a game without a menu.
    void ShowMenu(bool levelSelect) override;
    void PauseGame(bool pause);
    bool IsGamePaused() const { return m_gamePaused; }

    void PauseClicked();
    void RetryClicked();
    void OnSwipe() { RetryClicked(); }
    void RestartClicked();
    void MenuClicked();
    void NextClicked();
    void ResumeGameClicked();
    void QuitClicked();
    void ZoomOnGoalClicked();
    void OnZoomOut();
    void OnZoomIn();
    void MapClicked();
    // The sandbox's pen: drags draw instead of aiming while it is on.
    void PenClicked();
    // The hint of the section the character is in, over the hidden level,
    // with the game paused; closing it goes back to play where it was.
    void HintClicked();
    void HintCloseClicked();
    void BackClicked();
    void ShowCollectableProgress(bool visible);
    bool IsCollectableProgressVisible() const;
    void ShareClicked();
    void ChangeLanguage(const std::string& language);
    // The text a share carries: the level solved, and the stars when all three were earned.
    static std::string ShareText(int levelNumber, int completion);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focus) override { OnApplicationPause(!focus); }
    void OnLanguageChanged() override { Relocalise(); }

private:
    // Hides the level's aids behind a hint's sketch, or shows them again.
    void ShowHintAids(bool shown);
    bool IsActiveInterface() const;
    void WatchDailyChallenge();
    void AskToQuit();
    void ShowPanel(ScreenType type);
    ScreenType CurrentScreen() const;
    void ScheduleUpdateUI();
    void CaptureStep();
    void ShareStep();
    void Relocalise();
    void ShowPenState();

    std::deque<std::function<void()>> m_deferredActions;
    HintCameraFrame m_hintFrame;
    int m_deferredDelay = 0;
    ScreenType m_resumeScreen = ScreenType::Gameplay;
    bool m_gamePaused = false;
    float m_fpsAverage = 0.0f;
};

}  // namespace qw
