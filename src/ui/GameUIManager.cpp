/*
 * Runs the interface during play: it shows the panels each game mode needs, keeps the time and
 * jump displays current, and turns button clicks into game states. The game flow reaches it
 * through the connection made in Awake and the callbacks set in Start. Widget pointers come from
 * Bind and may stay null, in which case the code using them skips that widget. Pauses go through
 * PauseGame, whose flag m_gamePaused is also read by Update, AskToQuit and OnApplicationPause.
 * Work that must wait for a later frame is queued in m_deferredActions, which Update empties one
 * action a frame while this interface is the active one.
 */
#include "ui/GameUIManager.h"

#include <SDL.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/DataDirectory.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "flow/PhysicsTime.h"
#include "fx/AudioLibrary.h"
#include "fx/AudioManager.h"
#include "fx/EffectsManager.h"
#include "input/TouchDrawPhysics.h"
#include "level/LevelCompletion.h"
#include "level/LevelManager.h"
#include "level/LevelProgress.h"
#include "objects/TouchIt.h"
#include "objects/TouchItMaterial.h"
#include "persist/DataStore.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"
#include "ui/DialogManager.h"
#include "ui/HintManager.h"
#include "ui/MenuUIManager.h"
#include "ui/LocalizedText.h"
#include "ui/MenuUIManager.h"
#include "ui/ScoreUIController.h"
#include "ui/ScreenCapture.h"
#include "ui/ScreenManager.h"
#include "ui/SolvedUIManager.h"
#include "ui/StarBar.h"
#include "ui/TextHelper.h"
#include "ui/TextLibrary.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIPanel.h"
#include "ui/UIProgressBar.h"
#include "ui/UITheme.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// Takes null, so a layout that lacks a widget loses just that widget and callers need no check of
// their own. Set below does the same for texts.
void Shown(Widget* widget, bool shown) {
    if (widget != nullptr) {
        widget->SetShown(shown);
    }
}

void Set(UIText* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

// Without a flow manager the mode is None, so the switches on it change nothing and tests for a
// particular mode fail.
GameMode Mode() {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr ? flow->Mode : GameMode::None;
}

void SetState(GameState state) {
    if (GameStateManager* flow = GameStateManager::Instance()) {
        flow->SetState(state);
    }
}

void FadeClear() {
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->ScreenFadeClear();
    }
}

// Null when there is no player manager, no player object or no controller on it. Callers must
// check on each use, as nothing here keeps the pointer between frames.
PlayerController* Character() {
    const PlayerManager* players = PlayerManager::Instance();
    GameObject* player = players != nullptr ? players->Player() : nullptr;
    return player != nullptr ? player->GetComponent<PlayerController>() : nullptr;
}

// Gives an empty key when there is no level manager, and the callers pass it on to LevelProgress
// as it is.
std::string LevelKey() {
    const LevelManager* levels = LevelManager::Instance();
    return levels != nullptr ? levels->GetLevelKey() : std::string();
}

// Map units: the sandbox is drawn ±700 across for ±300 world units.
constexpr float kMapExtent = 700.0f;
constexpr float kMapWorld = 300.0f;

}  // namespace

// The base class runs first because the test after it relies on Instance(). Only the object that
// is the instance connects to the flow, so a second copy cannot take over the interface.
void GameUIManager::Awake() {
    SingletonComponent::Awake();
    if (Instance() == this) {
        GameStateManager::Connect(&FlowSeams::Interface, static_cast<FlowInterface*>(this));
    }
}

// Undoes the connections of Awake and Start before the base class lets go of the singleton, so
// neither the flow nor the language listener keeps a pointer to a destroyed object.
void GameUIManager::OnDestroy() {
    GameStateManager::Disconnect(&FlowSeams::Interface, static_cast<FlowInterface*>(this));
    LanguageListener::Disconnect(this);
    SingletonComponent::OnDestroy();
}

// Collects the widgets under this object once and looks each one up by name. The first match wins,
// and a missing name or a widget of another type leaves the field null. The names must match the
// layout exactly; note that CollectableText is looked up as "StatsCollectableText".
void GameUIManager::Bind() {
    const std::vector<Widget*> widgets = gameObject().GetComponentsInChildren<Widget>();
    auto find = [&widgets](const std::string& name) {
        for (Widget* w : widgets) {
            if (w->name() == name) {
                return w;
            }
        }
        return static_cast<Widget*>(nullptr);
    };
    ButtonMenu = find("ButtonMenu");
    ButtonHome = find("ButtonHome");
    ButtonMap = find("ButtonMap");
    ButtonZoom = find("ButtonZoom");
    // The same widget as ButtonZoom, seen as a button so that its icon can be changed. It is null
    // if the layout uses another widget type, and then the icon changes and the check in Update
    // that reads the icon are skipped.
    ZoomButtonImage = dynamic_cast<UIButton*>(ButtonZoom);
    ButtonHint = find("ButtonHint");
    ButtonPen = dynamic_cast<UIButton*>(find("ButtonPen"));
    HintProgress = dynamic_cast<UIProgressBar*>(find("HintProgress"));
    NoHintText = find("NoHintText");
    HintBar = find("HintBar");
    GamePanel = find("GamePanel");
    GameCompletePanel = find("GameCompletePanel");
    StatsPanel = find("StatsPanel");
    StatsCollectablePanel = find("StatsCollectablePanel");
    StatsStarPanel = find("StatsStarPanel");
    StatsJumpPanel = find("StatsJumpPanel");
    StatsTimerPanel = find("StatsTimerPanel");
    ChallengeSetupPanel = find("ChallengeSetupPanel");
    MapPanel = find("MapPanel");
    MapContainer = find("MapContainer");
    TimerPanel = find("TimerPanel");
    JumpPanel = find("JumpPanel");
    FPS = dynamic_cast<UIText*>(find("FPS"));
    SkipCheckpointButton = find("SkipCheckpointButton");
    GameOverTimeImage = find("GameOverTimeImage");
    GameOverJumpImage = find("GameOverJumpImage");
    CompleteText = dynamic_cast<UIText*>(find("CompleteText"));
    LevelTimeText = dynamic_cast<UIText*>(find("LevelTimeText"));
    LevelJumpsText = dynamic_cast<UIText*>(find("LevelJumpsText"));
    CollectableText = dynamic_cast<UIText*>(find("StatsCollectableText"));
    TimerText = dynamic_cast<UIText*>(find("TimerText"));
    JumpText = dynamic_cast<UIText*>(find("JumpText"));
    if (Widget* stars = find("LevelStars")) {
        LevelStars = stars->gameObject().GetComponent<StarBar>();
    }
}

// Compares addresses as UIBase pointers, since with several base classes the address of that part
// may differ from that of the whole object. Update and OnApplicationPause do nothing when this is
// false, so the interface rests while another one, such as the menu, is in charge.
bool GameUIManager::IsActiveInterface() const {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr && flow->UserInterface == static_cast<const UIBase*>(this);
}

void GameUIManager::ShowPanel(ScreenType type) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowPanel(type);
    }
}

// Falls back to Title without a screen manager, so the checks for the Gameplay and Hint screens in
// Update fail.
ScreenType GameUIManager::CurrentScreen() const {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr ? screens->CurrentScreen() : ScreenType::Title;
}

// Hands the flow its callbacks, fills in the texts, then hides the panels until a level is set up.
// The callbacks capture this object, so it must outlive their use by the flow. Bind has to come
// before this, or the widgets are still null and are left as they were.
void GameUIManager::Start() {
    if (GameStateManager* flow = GameStateManager::Instance()) {
        flow->OnSetupComplete = [this] { OnSetupComplete(); };
        flow->OnPlaying = [this] { OnPlaying(); };
        flow->OnSolved = [this](float time, int shapes) { OnSolved(time, shapes); };
        flow->OnShowMenu = [this] { OnShowMenu(); };
    }
    LanguageListener::Connect(this);
    Relocalise();
    for (Widget* w : {GameCompletePanel, StatsPanel, ChallengeSetupPanel, ButtonZoom, ButtonHome, ButtonMap, TimerPanel,
                      JumpPanel, GamePanel, MapPanel}) {
        if (w != nullptr) {
            w->Hide(false);
        }
    }
    const DataManager* data = DataManager::Instance();
    if (FPS != nullptr) {
        FPS->SetShown(data != nullptr && data->CheatInfo().ShowFPS, false);
    }
    if (SkipCheckpointButton != nullptr) {
        SkipCheckpointButton->SetShown(data != nullptr && data->CheatInfo().AllowSkipCheckpoint, false);
    }
    UpdateUI();
    ScheduleUpdateUI();
}

// Each run queues the next one, so the displays are refreshed about once per second of scaled time
// rather than every frame. Code that needs the numbers correct at once, such as the daily
// challenge running out of time, calls UpdateUI itself.
void GameUIManager::ScheduleUpdateUI() {
    gameObject().scene().routines().After(
        1.0f,
        [this] {
            UpdateUI();
            ScheduleUpdateUI();
        },
        Routines::Clock::Scaled, &gameObject());
}

// Hands over just the objects without a parent, so RefreshAll is not called again from here for
// each child.
void GameUIManager::Relocalise() {
    if (Scene* scene = &gameObject().scene()) {
        for (const auto& object : scene->objects()) {
            if (object->transform().parent() == nullptr) {
                LocalizedText::RefreshAll(*object);
            }
        }
    }
}

void GameUIManager::ChangeLanguage(const std::string& language) { TextLibrary::LoadLanguage(language); }

void GameUIManager::OnSetup() {
    // Setup runs the physics again: whatever paused the last run is over.
    m_gamePaused = false;
    // Each case sets both what to show and what to hide, because the panels still stand as the
    // previous mode or run left them. This also brings back the timer and jump panels that
    // UpdateUI hides in the Normal mode. None leaves these panels untouched.
    switch (Mode()) {
        case GameMode::DailyChallenge:
            Shown(TimerPanel, true);
            Shown(JumpPanel, true);
            Shown(ButtonHome, true);
            Shown(ChallengeSetupPanel, true);
            if (MenuUIManager* menu = MenuUIManager::Instance()) {
                menu->UpdateDailyChallengeStats();
            }
            Shown(ButtonMenu, false);
            break;
        case GameMode::Sandbox:
            Shown(TimerPanel, false);
            Shown(JumpPanel, false);
            Shown(ButtonHome, true);
            Shown(ButtonMenu, false);
            Shown(ChallengeSetupPanel, false);
            break;
        case GameMode::Normal:
            Shown(TimerPanel, true);
            Shown(JumpPanel, true);
            Shown(ButtonMenu, true);
            Shown(ButtonHome, false);
            Shown(ChallengeSetupPanel, false);
            break;
        case GameMode::Debug:
            Shown(TimerPanel, false);
            Shown(JumpPanel, false);
            Shown(ButtonHome, false);
            Shown(ChallengeSetupPanel, false);
            Shown(StatsPanel, false);
            Shown(ButtonMenu, true);
            break;
        case GameMode::None:
            break;
    }
    // The pen belongs to the sandbox and the hint to the other modes, so the two buttons are never
    // both shown by this method; in None neither is.
    Shown(ButtonPen, Mode() == GameMode::Sandbox);
    Shown(ButtonHint, Mode() != GameMode::Sandbox && Mode() != GameMode::None);
    ShowPenState();
    Shown(GamePanel, true);
    ShowPanel(ScreenType::Gameplay);
}

// Works out what is left of the goals. With a goal of 60 seconds, 20 stored from before and 15 in
// the current run, the timer shows 25. With a goal of 5 jumps, the sixth makes the difference -1,
// but the text stays at "0".
void GameUIManager::UpdateUI() {
    const GameStateManager* flow = GameStateManager::Instance();
    if (flow == nullptr) {
        return;
    }
    const GameMode mode = flow->Mode;
    if (mode == GameMode::Normal || mode == GameMode::DailyChallenge) {
        const LevelStats& stats = LevelManager::LoadedLevelStats;
        const float seconds = stats.GoalTime - (flow->StoredPlaytime + flow->Playtime());
        Set(TimerText, TextHelper::FormatTime(seconds, true, false));
        const int left = stats.GoalJumps - flow->JumpCount();
        Set(JumpText, left < 0 ? "0" : std::to_string(left));
        // A missed goal does not end a Normal level, so the panel that has nothing left to count
        // goes away. The jump panel stays at exactly 0, since that still meets the goal, and hides
        // at -1. In the daily challenge both stay, as a missed goal there fails the run.
        if (mode == GameMode::Normal) {
            if (seconds <= 0.0f && TimerPanel != nullptr && TimerPanel->IsShown()) {
                TimerPanel->Hide();
            }
            if (left < 0 && JumpPanel != nullptr && JumpPanel->IsShown()) {
                JumpPanel->Hide();
            }
        }
    } else if (mode == GameMode::Sandbox) {
        const PlayerManager* players = PlayerManager::Instance();
        const SlingshotProjectile* slingshot = players != nullptr ? players->Slingshot() : nullptr;
        // Aiming the slingshot clears the collectable count off the view. This is polled from the
        // periodic refresh, so it may follow the start of the aim by up to about a second.
        if (slingshot != nullptr && slingshot->TrajectoryVisible() && IsCollectableProgressVisible()) {
            ShowCollectableProgress(false);
        }
    }
}

// Fills in the stored bests of the loaded level and then chooses the panels for the mode. The
// texts are set before the panels show, so the numbers of the previous level do not appear.
void GameUIManager::OnSetupComplete() {
    const std::string key = LevelKey();
    Set(LevelTimeText, TextHelper::FormatTime(LevelProgress::GetMinTime(key), false, true));
    // Zero stands for no stored result: the text becomes "--", and in the Normal mode the whole
    // stats panel stays hidden below.
    const int minJumps = LevelProgress::GetMinJumpCount(key);
    Set(LevelJumpsText, minJumps == 0 ? "--" : std::to_string(minJumps));
    if (LevelStars != nullptr) {
        LevelStars->SetSelectedMask(LevelProgress::GetLevelCompletion(key));
    }
    switch (Mode()) {
        case GameMode::Sandbox:
            ShowCollectableProgress(true);
            Shown(ButtonMap, true);
            Shown(ButtonZoom, false);
            break;
        case GameMode::Normal: {
            if (minJumps == 0) {
                Shown(StatsPanel, false);
            } else {
                const int level = LevelManager::CurrentLevelNumber();
                if (const LevelManager* levels = LevelManager::Instance()) {
                    Set(CollectableText, TextHelper::Cat({std::to_string(LevelProgress::GetCollectablesFound(levels->LevelList, level)),
                                              " / ",
                                              std::to_string(LevelProgress::GetCollectableCount(levels->LevelList, level))}));
                }
                // The subpanels need showing one by one because ShowCollectableProgress may have
                // hidden some of them during an earlier sandbox game.
                for (Widget* w : {StatsJumpPanel, StatsTimerPanel, StatsStarPanel, StatsCollectablePanel, StatsPanel}) {
                    Shown(w, true);
                }
            }
            Shown(ButtonMap, false);
            Shown(ButtonZoom, true);
            break;
        }
        case GameMode::DailyChallenge:
        case GameMode::Debug:
            Shown(StatsPanel, false);
            Shown(ButtonMap, false);
            Shown(ButtonZoom, true);
            break;
        case GameMode::None:
            break;
    }
    // A new setup starts with the normal view's icon. Update takes the other icon as the sign of
    // an overview, so a leftover one could end a later pause.
    OnZoomOut();
}

void GameUIManager::OnPlaying() {
    Shown(StatsPanel, false);
    Shown(ChallengeSetupPanel, false);
}

// Flash and shutter sound are queued, so they happen in a later pass through the queue in Update
// and not inside the flow's callback. The time and shape count are not used. The trace entry is
// written even when there is no audio to play.
void GameUIManager::OnSolved(float, int) {
    m_deferredActions.push_back([] {
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->ScreenFlash(Color::White(), 0.35f);
        }
        const AudioLibrary* library = AudioLibrary::Instance();
        if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
            audio->PlayEffect(library->EffectCameraShutter.get());
        }
        Trace::Emit("sound", {{"name", "EffectCameraShutter"}});
    });
}

void GameUIManager::ShowDailyChallengeFailed() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowPanel(ScreenType::DailyChallengeFailed);
    }
}

void GameUIManager::HideScore() {
    if (ScoreUIController* score = ScoreUIController::Instance()) {
        score->HideScore();
    }
}

// Makes the menu the active interface before choosing its screen. The camera is set up here only
// on the way to the level select, and without a menu manager nothing changes.
void GameUIManager::ShowMenu(bool levelSelect) {
    MenuUIManager* menu = MenuUIManager::Instance();
    if (menu == nullptr) {
        return;
    }
    menu->SetActiveUI();
    if (!levelSelect) {
        menu->ShowHomeScreen();
        return;
    }
    if (const EffectsManager* effects = EffectsManager::Instance()) {
        menu->SetupCamera(effects->MenuCameraSize());
    }
    menu->ShowLevelSelect();
}

// Pauses play, then compares this run with the goals and the stored bests for the results screen.
// The bests in the arguments are the earlier ones; the current ones are read from LevelProgress.
void GameUIManager::ShowGameComplete(float time, int jumpCount, float timeGoal, int jumpGoal, float previousBestTime,
                                     int previousBestJumps) {
    PauseGame(true);
    ShowPanel(ScreenType::GameComplete);
    const std::string key = LevelKey();
    const float bestTime = LevelProgress::GetMinTime(key);
    const int bestJumps = LevelProgress::GetMinJumpCount(key);
    const LevelStats& stats = LevelManager::LoadedLevelStats;
    // The gain in height over the earlier record, rounded to a whole number: from 12.0 to 15.6
    // gives 4.
    const int height = static_cast<int>(std::lround(LevelProgress::GetLevelMaxHeight(key) - stats.PreviousMaxHeight));
    const DataStore* store = DataStore::Instance();
    const int found = store != nullptr ? static_cast<int>(store->CollectablesFound.Count()) : 0;
    if (SolvedUIManager* solved = SolvedUIManager::Instance()) {
        // Level numbers count from 0 inside, hence the + 1 for display. Meeting a goal exactly
        // counts as success. The last two values are negative for an improvement: a best time now
        // of 25 after 30 gives -5.
        solved->Setup(LevelManager::CurrentLevelNumber() + 1, jumpCount, time, height, found - stats.PreviousCollectableTotal,
                      jumpGoal, timeGoal, bestTime, bestJumps, jumpGoal >= jumpCount, time <= timeGoal,
                      bestTime - previousBestTime, bestJumps - previousBestJumps);
    }
}

// Keeps the flag, the play timer, the effects and the physics in step, so change them here
// together and not singly. Calls do not nest: one PauseGame(false) ends the pause however many
// times it was asked for, which is why AskToQuit remembers the earlier state.
void GameUIManager::PauseGame(bool pause) {
    m_gamePaused = pause;
    GameStateManager* flow = GameStateManager::Instance();
    EffectsManager* fx = EffectsManager::Instance();
    if (pause) {
        if (flow != nullptr) flow->PauseTimer();
        if (fx != nullptr) fx->Pause();
    } else {
        if (flow != nullptr) flow->ResumeTimer();
        if (fx != nullptr) fx->Resume();
    }
    PhysicsTime::Enable(!pause);
}

// Colours the button by the pen's state, "accent" for on and "chip" for off. A missing pen counts
// as off, and a theme without the colour leaves the button as it was.
void GameUIManager::ShowPenState() {
    const TouchDrawPhysics* pen = TouchDrawPhysics::Instance();
    if (ButtonPen == nullptr) {
        return;
    }
    const auto& colors = UITheme::Default().Colors;
    const bool on = pen != nullptr && pen->TouchEnabled;
    const auto found = colors.find(on ? "accent" : "chip");
    if (found != colors.end()) {
        ButtonPen->SetColor(found->second);
    }
}

void GameUIManager::PenClicked() {
    TouchDrawPhysics* pen = TouchDrawPhysics::Instance();
    if (pen == nullptr || Mode() != GameMode::Sandbox) {
        return;
    }
    pen->TouchEnabled = !pen->TouchEnabled;
    // The press that clicked the button is no stroke.
    pen->ResetInput();
    ShowPenState();
    Trace::Emit("pen", {{"on", pen->TouchEnabled}});
}

void GameUIManager::HintClicked() {
    // At the next frame, so the press that clicked is over before the level hides.
    m_deferredActions.push_back([this] {
        HintManager* hints = HintManager::Instance();
        const LevelManager* levels = LevelManager::Instance();
        // The section is looked up when the action runs, not at the click, so it fits where the
        // character is by then. Without a section nothing has been paused or hidden yet, and play
        // goes on.
        const TouchItLevel* section = levels != nullptr ? HintManager::SectionOfCharacter(*levels) : nullptr;
        if (hints == nullptr || section == nullptr) {
            return;
        }
        PauseGame(true);
        m_resumeScreen = CurrentScreen();
        ShowPanel(ScreenType::Hint);
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->Hide();
        }
        hints->ShowHint(*section);
        ShowHintAids(false);
        // Asked after ShowHint, so the answer is about this hint: either the notice that there is
        // none or the progress bar shows, never both.
        Shown(NoHintText, !hints->HasPoints());
        Shown(HintProgress, hints->HasPoints());
    });
}

void GameUIManager::ShowHintAids(bool shown) {
    // The height line and the goal arrow belong to the level, not to the
    // sketch; outside the sandbox they are on whenever a hint can be asked for.
    if (PlayerManager* players = PlayerManager::Instance()) {
        const bool on = shown && Mode() != GameMode::Sandbox;
        players->SetHeightLineActive(on);
        players->SetGoalIndicatorActive(on);
    }
}

// Undoes HintClicked: the sketch and its camera view go, the height line, goal arrow and effects
// return, and play resumes. It goes to the Gameplay screen directly rather than to m_resumeScreen.
void GameUIManager::HintCloseClicked() {
    if (HintManager* hints = HintManager::Instance()) {
        hints->ClearHint();
    }
    m_hintFrame.Release();
    ShowHintAids(true);
    ShowPanel(ScreenType::Gameplay);
    PauseGame(false);
    if (EffectsManager* fx = EffectsManager::Instance()) {
        fx->Show();
    }
}

// Leaving for the menu can cut a hint short without HintCloseClicked. The effects are shown again
// only if a hint was running, since that is when HintClicked hid them. Play is not resumed here.
void GameUIManager::OnShowMenu() {
    if (HintManager* hints = HintManager::Instance(); hints != nullptr && hints->IsRunning()) {
        hints->ClearHint();
        if (EffectsManager* fx = EffectsManager::Instance()) {
            fx->Show();
        }
    }
    m_hintFrame.Drop();
}

void GameUIManager::PauseClicked() {
    PauseGame(true);
    // Must be read before the pause screen opens; afterwards it would name the pause screen
    // itself, and ResumeGameClicked would lead back there.
    m_resumeScreen = CurrentScreen();
    ShowPanel(ScreenType::Pause);
}

void GameUIManager::RetryClicked() {
    FadeClear();
    SetState(GameState::Retry);
}

void GameUIManager::RestartClicked() {
    FadeClear();
    SetState(GameState::Restart);
}

void GameUIManager::MenuClicked() {
    DataStore::Save();
    FadeClear();
    SetState(GameState::Cleanup);
}

// Goes on only when there is a level manager and it could load a next level. Otherwise, as after
// the last one, the run is cleaned up instead.
void GameUIManager::NextClicked() {
    LevelManager* levels = LevelManager::Instance();
    SetState(levels != nullptr && levels->LoadNextLevel() ? GameState::NextLevel : GameState::Cleanup);
}

void GameUIManager::ResumeGameClicked() {
    PauseGame(false);
    ShowPanel(m_resumeScreen);
}

void GameUIManager::QuitClicked() { AskToQuit(); }

void GameUIManager::AskToQuit() {
    // Asked from the pause screen or over the results, the game stays paused after a no.
    const bool wasPaused = m_gamePaused;
    PauseGame(true);
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs == nullptr) {
        return;
    }
    // The answer comes in a later frame with the button's index, 0 for yes and 1 for no. The
    // earlier pause state is restored in both cases, and a yes then also closes the map and starts
    // the cleanup.
    dialogs->ShowDialog(StringId::S_QUIT_CONFIRMATION, StringId::S_YES, StringId::S_NO, [this, wasPaused](int button) {
        PauseGame(wasPaused);
        if (button == 0) {
            if (MapPanel != nullptr && MapPanel->IsShown()) {
                MapPanel->Hide(false);
            }
            SetState(GameState::Cleanup);
        }
    });
}

// Switches between play and the view of the level, taking the character's own state as the truth.
// The overview pauses the game, and a second click ends both.
void GameUIManager::ZoomOnGoalClicked() {
    PlayerController* character = Character();
    if (character == nullptr) {
        return;
    }
    const bool zoom = !character->IsZoomOnLevel();
    PauseGame(zoom);
    character->ZoomOnLevel(zoom);
    zoom ? OnZoomIn() : OnZoomOut();
}

void GameUIManager::OnZoomOut() {
    if (ZoomButtonImage != nullptr) {
        ZoomButtonImage->Icon = ZoomOutSprite;
    }
}

void GameUIManager::OnZoomIn() {
    if (ZoomButtonImage != nullptr) {
        ZoomButtonImage->Icon = ZoomInSprite;
    }
}

// Builds the map afresh at each opening: six grid lines, the collectables still in the level and
// the player. BackClicked removes them again.
void GameUIManager::MapClicked() {
    PauseGame(true);
    Shown(GamePanel, false);
    Shown(MapPanel, true);
    if (MapContainer == nullptr) {
        return;
    }
    Scene& scene = gameObject().scene();
    const DataManager* data = DataManager::Instance();
    const Color gridColor = data != nullptr ? data->UserInterfaceData().MapGridLineColor : Color::White();
    const float side = std::min(MapContainer->Size.x, MapContainer->Size.y);
    // Scales by the shorter side so the square map fits a container of any shape. A side of 700
    // gives 700 / 1400 = 0.5.
    const float toMap = side / (2.0f * kMapExtent);
    auto line = [&](Vector2 a, Vector2 b) {
        auto* grid = scene.CreateObject("GridLine", &MapContainer->gameObject())->AddComponent<UIPanel>();
        grid->Radius = 0.0f;
        grid->Shadow = false;
        grid->Mirrorable = false;
        grid->SetColor(gridColor);
        // The centre of the line, with y negated because the map's y axis runs opposite to the
        // world's.
        grid->Position = {(a.x + b.x) * 0.5f * toMap, -(a.y + b.y) * 0.5f * toMap};
        // A straight line has no extent across its direction, so at least 2 is used to keep it
        // visible. At a scale of 0.5, the line from (0, 700) to (0, -700) becomes 2 wide and 700
        // high.
        grid->Size = {std::max(2.0f, std::fabs(b.x - a.x) * toMap), std::max(2.0f, std::fabs(b.y - a.y) * toMap)};
    };
    const float e = kMapExtent;
    line({0, e}, {0, -e});
    line({-e, e}, {-e, -e});
    line({e, e}, {e, -e});
    line({-e, 0}, {e, 0});
    line({-e, -e}, {e, -e});
    line({-e, e}, {e, e});
    auto icon = [&](const char* name, const char* picture, Vector2 world, float size, Color color) {
        auto* image = scene.CreateObject(name, &MapContainer->gameObject())->AddComponent<UIImage>();
        image->SetIcon(picture);
        image->Mirrorable = false;
        image->SetColor(color);
        image->Size = {size, size};
        // From world to map units and then to the container. At a scale of 0.5, a world x of 150
        // becomes 150 / 300 * 700 * 0.5 = 175.
        image->Position = {world.x / kMapWorld * kMapExtent * toMap, -world.y / kMapWorld * kMapExtent * toMap};
    };
    for (const TouchIt* ti : TouchIt::s_allObjects) {
        // The list may hold null or already destroyed entries, and an object may have no material,
        // so all three are ruled out before the collectable flag is read.
        if (ti != nullptr && !ti->isDestroyed() && ti->Material != nullptr && ti->Material->IsCollectable) {
            icon("MapCollectable", "collectable", ti->transform().position2D(), 15.0f * 2.0f, Color(1.0f, 0.8f, 0.2f));
        }
    }
    if (const PlayerManager* players = PlayerManager::Instance(); players != nullptr && players->Player() != nullptr) {
        icon("MapPlayer", "star", players->Player()->transform().position2D(), 45.0f, Color::White());
    }
}

void GameUIManager::BackClicked() {
    PauseGame(false);
    Shown(GamePanel, true);
    Shown(MapPanel, false);
    if (MapContainer == nullptr) {
        return;
    }
    const auto& children = MapContainer->transform().children();
    // Starts at 1 to keep the container's first child. The rest must go, or the next opening would
    // draw new lines and icons over the old ones.
    for (size_t i = 1; i < children.size(); ++i) {
        children[i]->Destroy();
    }
}

// Uses the shared stats panel for the count alone, so the jump, time and star parts are hidden.
// The number shown is what has been found: 20 in the level with 6 remaining reads "14 / 20".
void GameUIManager::ShowCollectableProgress(bool visible) {
    if (!visible) {
        Shown(StatsPanel, false);
        Shown(StatsCollectablePanel, false);
        return;
    }
    const int count = LevelManager::LoadedLevelStats.CollectableCount;
    const LevelManager* levels = LevelManager::Instance();
    const int remaining = levels != nullptr ? levels->GetCollectablesRemaining() : 0;
    Set(CollectableText, TextHelper::Cat({std::to_string(count - remaining), " / ", std::to_string(count)}));
    Shown(StatsJumpPanel, false);
    Shown(StatsTimerPanel, false);
    Shown(StatsStarPanel, false);
    Shown(StatsPanel, true);
    Shown(StatsCollectablePanel, true);
}

bool GameUIManager::IsCollectableProgressVisible() const { return StatsPanel != nullptr && StatsPanel->IsShown(); }

std::string GameUIManager::ShareText(int levelNumber, int completion) {
    std::string text = TextLibrary::Format(StringId::S_SOCIAL_MESSAGE, {std::to_string(levelNumber + 1)});
    // Complete is a bit mask, and the stars are mentioned only when all of its bits are set; a
    // partly completed level gets the plain message.
    if ((completion & LevelCompletion::Complete) == LevelCompletion::Complete) {
        // The phrase may bring its own leading space; never two.
        const std::string stars = TextLibrary::Get(StringId::S_SOCIAL_STARS);
        text = TextHelper::Cat({text, stars.starts_with(' ') ? "" : " ", stars});
    }
    return text;
}

// Starts a chain through the queue: this click, then CaptureStep, then ShareStep. The delay of 1
// lets one pass of Update go by before the capture. It holds back the whole queue, not just this
// action.
void GameUIManager::ShareClicked() {
    m_deferredDelay = 1;
    m_deferredActions.push_back([this] { CaptureStep(); });
}

void GameUIManager::CaptureStep() {
    const std::filesystem::path path = DataDirectory::Get() / s_screenshotFilename;
    std::string error = "no picture of the screen";
    ScreenCapture* capture = ScreenCapture::Connected();
    const auto pixels = capture != nullptr ? capture->CaptureScreen() : std::nullopt;
    // The preset error text is what gets logged when there are no pixels; otherwise WriteFile can
    // supply its own. A failure does not stop the share, as the text is still worth copying.
    if (!pixels || !PngCodec::WriteFile(path, *pixels, error)) {
        Logger::LogError("Failed to write image at: " + path.string() + " with exception: " + error);
    }
    // Update takes one off in the same pass that ran this step, so ShareStep follows in the fifth
    // Update after it.
    m_deferredDelay = 5;
    m_deferredActions.push_back([this] { ShareStep(); });
}

void GameUIManager::ShareStep() {
    const LevelManager* levels = LevelManager::Instance();
    const std::string text =
        ShareText(LevelManager::CurrentLevelNumber(), levels != nullptr ? levels->CurrentLevelCompletion() : 0);
    const std::filesystem::path path = DataDirectory::Get() / s_screenshotFilename;
    // A desktop has no share sheet: the text goes to the clipboard, the picture stays in the data folder.
    const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
    if (!copied) {
        Logger::LogWarning(std::string("Share: the clipboard refused the text: ") + SDL_GetError());
    }
    Trace::Emit("share", {{"text", text}, {"image", path.string()}, {"clipboard", copied}});
    if (DialogManager* dialogs = DialogManager::Instance()) {
        dialogs->ShowDialog(TextHelper::Cat({text, "\n", path.string()}), TextLibrary::Get(StringId::S_OK), nullptr);
    }
}

// Called from Update in the daily challenge mode alone, and that mode can only be read from an
// existing flow manager, so flow is not null here. Time is checked first and returns, so running
// out of both goals fails the run once, with the time picture.
void GameUIManager::WatchDailyChallenge() {
    GameStateManager* flow = GameStateManager::Instance();
    const LevelStats& stats = LevelManager::LoadedLevelStats;
    if (stats.GoalTime - (flow->StoredPlaytime + flow->Playtime()) < 0.0f) {
        PauseGame(true);
        // The periodic refresh may be up to a second old, so the timer is brought to its final
        // value before the result is shown.
        UpdateUI();
        Shown(GameOverTimeImage, true);
        Shown(GameOverJumpImage, false);
        flow->SetState(GameState::Failed);
        return;
    }
    const int left = stats.GoalJumps - flow->JumpCount();
    bool outOfJumps = left < 0;
    // With the last allowed jump used, the character may still be moving towards the goal, so the
    // run goes on until it hangs on an immovable object or rests on the ground. With a goal of 5,
    // five jumps wait for that, while a sixth fails at once.
    if (left == 0) {
        if (const PlayerController* character = Character()) {
            const TouchIt* carrier = character->IsAttached() ? character->AttachedTouchIt() : nullptr;
            const bool onFixed = carrier != nullptr && carrier->Material != nullptr && !carrier->Material->IsMovable;
            outOfJumps = onFixed || (character->IsOnGround() && character->IsAtRest());
        }
    }
    if (outOfJumps) {
        PauseGame(true);
        Shown(GameOverTimeImage, false);
        Shown(GameOverJumpImage, true);
        flow->SetState(GameState::Failed);
    }
}

void GameUIManager::Update() {
    if (!IsActiveInterface()) {
        return;
    }
    // A running average, so the number can be read: each frame moves it a tenth of the way, from
    // 60 to 57 after one frame at 30. A delta of zero is skipped to avoid dividing by it.
    if (FPS != nullptr && FPS->IsShown() && Time::unscaledDeltaTime() > 0.0f) {
        m_fpsAverage = Lerp(m_fpsAverage, 1.0f / Time::unscaledDeltaTime(), 0.1f);
        FPS->SetText(std::to_string(static_cast<int>(std::lround(m_fpsAverage))));
    }
    // Leaving the overview by a tap on the level ends its pause too.
    if (const PlayerController* character = Character();
        character != nullptr && m_gamePaused && CurrentScreen() == ScreenType::Gameplay && ZoomButtonImage != nullptr &&
        ZoomButtonImage->Icon == ZoomInSprite && !character->IsZoomOnLevel()) {
        PauseGame(false);
        OnZoomOut();
    }
    if (Mode() == GameMode::DailyChallenge && CurrentScreen() == ScreenType::Gameplay) {
        WatchDailyChallenge();
    }
    if (const HintManager* hints = HintManager::Instance();
        hints != nullptr && HintProgress != nullptr && CurrentScreen() == ScreenType::Hint) {
        HintProgress->SetValue(hints->Progress());
        // Every frame, so the view follows the window and the bar's place.
        if (const std::optional<Rect> sketch = hints->SketchBounds()) {
            const Camera* camera = Camera::Main();
            const float height = camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 0.0f;
            const Rect bar = HintBar != nullptr ? HintBar->ScreenRect() : Rect{};
            const auto [top, bottom] = HintCameraFrame::FreeRows(height, bar.y, bar.y + bar.height);
            m_hintFrame.Frame(*sketch, top, bottom);
        }
    }
    // While a dialog is open the back key does not ask, as a new question would replace that
    // dialog without calling its callback.
    if (Input::GetBackDown()) {
        const DialogManager* dialogs = DialogManager::Instance();
        if (dialogs == nullptr || !dialogs->IsShown()) {
            AskToQuit();
        }
    }
    if (!m_deferredActions.empty() && m_deferredDelay == 0) {
        // The action leaves the queue before it runs, so it can add further actions and set a new
        // delay, as CaptureStep does.
        auto action = std::move(m_deferredActions.front());
        m_deferredActions.pop_front();
        action();
    }
    if (m_deferredDelay > 0) {
        --m_deferredDelay;
    }
}

void GameUIManager::OnApplicationPause(bool paused) {
    // Acts on losing focus only; coming back does not resume, so the player does that from the
    // pause screen. An existing pause is left alone, since repeating it on the pause screen would
    // overwrite m_resumeScreen with the pause screen itself.
    if (!paused || !IsActiveInterface() || CurrentScreen() == ScreenType::GameComplete || m_gamePaused) {
        return;
    }
    PauseGame(true);
    m_resumeScreen = CurrentScreen();
    ShowPanel(ScreenType::Pause);
}

}  // namespace qw
