/*
 * Runs the title and level select screens: fills them from saved progress, turns the level pages,
 * answers keys and the back button, and hands over to the in-game interface when play starts. Bind
 * has to come first, as it finds the widgets and sets the page callbacks. The carousel has a left,
 * a centre and a right page object, which are refilled with other levels as scrolling moves them
 * round. The three Play methods load a level and then share StartPlay, which swaps the menu for
 * the game. Progress is read afresh from the store at each refresh.
 */
#include "ui/MenuUIManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Logger.h"
#include "engine/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flow/DataManager.h"
#include "flow/GameStateManager.h"
#include "fx/EffectsManager.h"
#include "input/CameraTargeter.h"
#include "level/LevelCatalogue.h"
#include "level/LevelCharacter.h"
#include "level/LevelCompletion.h"
#include "level/LevelManager.h"
#include "level/LevelProgress.h"
#include "level/LevelScenery.h"
#include "persist/DataStore.h"
#include "player/PlayerHeightLine.h"
#include "ui/DialogManager.h"
#include "ui/ModifierPanel.h"
#include "ui/GameUIManager.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonGrid.h"
#include "ui/LockedButton.h"
#include "ui/MenuDrawingDemo.h"
#include "ui/MenuSettings.h"
#include "ui/PageSelectBar.h"
#include "ui/RatingPrompt.h"
#include "ui/ScreenManager.h"
#include "ui/StarBar.h"
#include "ui/SwipePanel.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UITheme.h"
#include "ui/TextHelper.h"
#include "ui/UIText.h"
#include "ui/Widget.h"

namespace qw {

namespace {

void ShowScreen(ScreenType type) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowPanel(type);
    }
}

ScreenType CurrentScreen() {
    const ScreenManager* screens = ScreenManager::Instance();
    // Without a screen manager the title counts as current, so the back button offers to quit
    // instead of going home.
    return screens != nullptr ? screens->CurrentScreen() : ScreenType::Title;
}

void SetText(UIText* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void HideHeightLine() {
    if (PlayerHeightLine* line = PlayerHeightLine::Instance()) {
        line->SetActive(false);
    }
}

}  // namespace

// Widgets that are not found stay null, and the code that fills them skips them, so a layout may
// leave parts out.
void MenuUIManager::Bind() {
    // Only the menu's own screens: the in-game screens share the canvas and some of its names.
    std::vector<Widget*> widgets;
    const ScreenManager* screens = ScreenManager::Instance();
    for (const ScreenManager::ScreenDetails& screen :
         screens != nullptr ? screens->Screens : std::vector<ScreenManager::ScreenDetails>{}) {
        if (screen.Screen != nullptr && (screen.Type == ScreenType::Title || screen.Type == ScreenType::LevelSelect)) {
            const auto found = screen.Screen->gameObject().GetComponentsInChildren<Widget>();
            widgets.insert(widgets.end(), found.begin(), found.end());
        }
    }
    // The first widget of that name wins, in the order of the screens.
    auto find = [&widgets](const std::string& name) {
        for (Widget* w : widgets) {
            if (w->name() == name) {
                return w;
            }
        }
        return static_cast<Widget*>(nullptr);
    };
    // A widget of the right name but another type casts to null, just like a missing one, so one
    // null check covers both.
    StarText = dynamic_cast<UIText*>(find("StarText"));
    TitleScoreText = dynamic_cast<UIText*>(find("TitleScoreText"));
    TitleHeightText = dynamic_cast<UIText*>(find("TitleHeightText"));
    StarPanel = find("StarPanel");
    TitleScorePanel = find("TitleScorePanel");
    TitleHeightPanel = find("TitleHeightPanel");
    VersionText = dynamic_cast<UIText*>(find("VersionText"));
    if (Widget* bar = find("DailyChallengeStarBar")) {
        DailyChallengeStarBar = bar->gameObject().GetComponent<StarBar>();
    }
    DailyChallengeInARow = dynamic_cast<UIText*>(find("DailyChallengeInARow"));
    SandboxProgress = dynamic_cast<UIText*>(find("SandboxProgress"));
    SandboxProgressRemaining = find("SandboxProgressRemaining");
    SandboxProgressComplete = find("SandboxProgressComplete");
    DailyChallengeInARowPanel = find("DailyChallengeInARowPanel");
    // The daily goals show on the in-game screen while the challenge is set up.
    DailyChallengeHeightText = dynamic_cast<UIText*>(UICanvas::FindAny("DailyChallengeHeightText"));
    DailyChallengeCollectableText = dynamic_cast<UIText*>(UICanvas::FindAny("DailyChallengeCollectableText"));
    DailyChallengeTimeText = dynamic_cast<UIText*>(UICanvas::FindAny("DailyChallengeTimeText"));
    DailyChallengeJumpsText = dynamic_cast<UIText*>(UICanvas::FindAny("DailyChallengeJumpsText"));
    DailyChallengeDateText = dynamic_cast<UIText*>(UICanvas::FindAny("DailyChallengeDateText"));
    ButtonExit = find("ButtonExit");
    PreviousPageButton = dynamic_cast<UIButton*>(find("PreviousPageButton"));
    NextPageButton = dynamic_cast<UIButton*>(find("NextPageButton"));
    if (Widget* carousel = find("LevelPagePanel")) {
        LevelPagePanel = carousel->gameObject().GetComponent<SwipePanel>();
    }
    if (Widget* bar = find("PageBar")) {
        PageBar = bar->gameObject().GetComponent<PageSelectBar>();
    }
    if (LevelPagePanel != nullptr) {
        // The page that came round to the hidden side takes the page it will show.
        LevelPagePanel->OnScrollComplete = [this] {
            const int dirty = LevelPagePanel->DirtyPanelIndex();
            // An index outside the carousel's pages has no levels to show and is left alone.
            if (dirty >= 0 && dirty < LevelPagePanel->PanelCount) {
                FillPage(LevelPagePanel->DirtyPanel(), dirty);
            }
            UpdatePageButtons(CurrentPage());
            Trace::Emit("page", {{"page", CurrentPage()}});
            // m_focusRow is 0 or more only when a key press moved the focus off the edge of the
            // previous page. The focus is set here, not at the press, because only now is the new
            // page the centre one.
            if (const LevelSelectorPage* page = LevelPage(); m_focusRow >= 0 && page != nullptr) {
                const LevelButtonGrid& grid = *page->LevelButtons;
                // Right to left, the first tile of a row is the one on the right.
                const bool first = m_focusFromLeft != Widget::s_rightToLeft;
                // With 5 columns, row 1 holds tiles 5 to 9: moving right enters at tile 5 and
                // moving left at tile 9, and the other way round in a right-to-left language.
                const int n = m_focusRow * grid.Columns() + (first ? 0 : grid.Columns() - 1);
                if (n >= 0 && n < static_cast<int>(grid.Tiles.size())) {
                    m_focus.Focus(grid.Tiles[static_cast<size_t>(n)]->Button);
                }
            }
            // Cleared even when no tile took the focus, so that a later scroll by button or page
            // bar does not move it.
            m_focusRow = -1;
        };
    }
    if (PageBar != nullptr) {
        PageBar->OnClick = [this] { PageScroll(PageBar->IndexClicked); };
    }
}

void MenuUIManager::Start() {
    SetActiveUI();
    m_focus.FocusColor = UITheme::Default().ColorOr("accent", m_focus.FocusColor);
    if (const DataManager* data = DataManager::Instance()) {
        SetText(VersionText, "v" + data->VersionInfo().Version);
    }
    const MenuSettings& settings = MenuSettings::Default();
    if (LevelScenery* scenery = LevelScenery::Connected()) {
        m_background = RefTo(scenery->CreateBackground(nullptr, settings.BackgroundOffset, settings.BackgroundScale));
    }
    // Returning from a level, the flow asks for the menu's size.
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->Tuning.CameraZoomInSize = MenuZoom();
    }
    SetupCamera(MenuZoom());
    // In any other state the flow is already under way, and the screen it shows is left as it is.
    if (const GameStateManager* flow = GameStateManager::Instance();
        flow != nullptr && flow->State() == GameState::Invalid) {
        ShowHomeScreen();
    }
}

bool MenuUIManager::IsActiveInterface() const {
    const GameStateManager* flow = GameStateManager::Instance();
    return flow != nullptr && flow->UserInterface == static_cast<const UIBase*>(this);
}

void MenuUIManager::Update() {
    // Updates can go on while another interface is in force; without this check its keys would
    // work the menu as well.
    if (!IsActiveInterface()) {
        return;
    }
    if (Input::GetBackDown()) {
        BackPressed();
    }
    const DialogManager* dialogs = DialogManager::Instance();
    // While a dialog is up, direction and submit keys must not reach the buttons behind it. The
    // back button above still works, since it closes the dialog.
    if (dialogs == nullptr || !dialogs->IsShown()) {
        if (Input::GetNavigateX() != 0 || Input::GetNavigateY() != 0) {
            NavigatePressed(Input::GetNavigateX(), Input::GetNavigateY());
        }
        if (Input::GetSubmitDown()) {
            m_focus.Activate();
        }
    }
    // The pointer has its own way of showing what it presses.
    if (Input::GetMouseButtonDown()) {
        m_focus.Clear();
    }
    if (CurrentScreen() == ScreenType::LevelSelect && Input::GetPageStep() != 0) {
        // PageScroll clamps the target, so a step past the first or last page does nothing.
        PageScroll(CurrentPage() + Input::GetPageStep());
    }
}

// Each press undoes one layer, the topmost first: an open dialog, then the modifier panel, then
// any screen but the title. Only on the bare title does it ask whether to quit.
void MenuUIManager::BackPressed() {
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs != nullptr && dialogs->IsShown()) {
        DialogManager::CloseDialog();
    } else if (ModifierPanel* mods = ModifierPanel::Instance(); mods != nullptr && mods->IsOpen()) {
        mods->Close();
    } else if (CurrentScreen() != ScreenType::Title) {
        ButtonHomeClicked();
    } else if (dialogs != nullptr) {
        dialogs->ShowDialog(StringId::S_QUIT_CONFIRMATION, StringId::S_YES, StringId::S_NO, [](int button) {
            // Button 0 is the first answer passed above, S_YES; any other result leaves the game
            // running.
            if (button == 0) {
                QuitGame();
            }
        });
    }
}

// Gathers the buttons the focus may move to: those on the current screen that can be pressed and
// seen. Empty level tiles drop out here, since LevelButton::Show makes them not interactable.
std::vector<UIButton*> MenuUIManager::FocusCandidates() const {
    std::vector<UIButton*> buttons;
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr) {
        return buttons;
    }
    for (const ScreenManager::ScreenDetails& screen : screens->Screens) {
        if (screen.Type == screens->CurrentScreen() && screen.Screen != nullptr) {
            for (UIButton* button : screen.Screen->gameObject().GetComponentsInChildren<UIButton>()) {
                if (button->Interactable && button->IsVisible()) {
                    buttons.push_back(button);
                }
            }
        }
    }
    return buttons;
}

// Moves the focus one step. On the level select, a sideways step that finds no button turns the
// page instead, and the scroll's completion callback in Bind then places the focus on the new
// page.
void MenuUIManager::NavigatePressed(int dx, int dy) {
    dx = std::clamp(dx, -1, 1);
    // A diagonal press counts as sideways: (1, 1) becomes (1, 0).
    dy = dx != 0 ? 0 : std::clamp(dy, -1, 1);
    const bool levelSelect = CurrentScreen() == ScreenType::LevelSelect;
    const LevelSelectorPage* page = LevelPage();
    UIButton* first = nullptr;
    if (levelSelect && page != nullptr && page->LevelButtons != nullptr && !page->LevelButtons->Tiles.empty()) {
        // The level chosen last when it is on this page, else the first tile.
        const DataStore* store = DataStore::Instance();
        // With 15 tiles a page and level 17 chosen last, this gives tile 2 on page 1. On page 0 it
        // gives 17, which is out of range, so the first tile is used.
        const int tile = (store != nullptr ? store->LastSelected : 0) - CurrentPage() * GetPageTileCount();
        const auto& tiles = page->LevelButtons->Tiles;
        first = tiles[tile >= 0 && tile < static_cast<int>(tiles.size()) ? static_cast<size_t>(tile) : 0]->Button;
    } else if (Widget* play = UICanvas::FindVisible("PlayButton")) {
        first = dynamic_cast<UIButton*>(play);
    }
    // Taken before the step, which may change the focus; the row to enter on the next page is
    // worked out from it.
    const UIButton* before = m_focus.Focused();
    if (m_focus.Step(dx, dy, FocusCandidates(), first) || before == nullptr || !levelSelect || dx == 0 || page == nullptr) {
        return;
    }
    // Off the end of a row of tiles: the next page, entered at the same row.
    const auto& tiles = page->LevelButtons->Tiles;
    // A focused button that is not a tile, such as a page arrow, matches nothing here and turns no
    // page.
    for (size_t n = 0; n < tiles.size(); ++n) {
        if (tiles[n]->Button == before && page->LevelButtons->Columns() > 0) {
            // The next page lies to the right, or to the left right to left.
            const int step = Widget::s_rightToLeft ? -dx : dx;
            const int next = std::clamp(CurrentPage() + step, 0, std::max(PageCount() - 1, 0));
            // The scroll check is repeated here because PageScroll would ignore the call, and the
            // row noted below would then wrongly take the focus when the running scroll ends.
            if (next != CurrentPage() && !LevelPagePanel->IsScrolling()) {
                // Whole division gives the row: tile 9 in 5 columns is in row 1.
                m_focusRow = static_cast<int>(n) / page->LevelButtons->Columns();
                m_focusFromLeft = dx > 0;
                PageScroll(next);
            }
            return;
        }
    }
}

void MenuUIManager::QuitGame() {
    // The main loop ends on the platform's quit, saving and closing as it does for a closed window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&quit);
}

void MenuUIManager::ExitClicked() { QuitGame(); }

void MenuUIManager::ComingSoonClicked() {
    if (const LevelSelectorPage* page = LevelPage(); page != nullptr && page->ComingSoon != nullptr) {
        // A lock without a collectables condition is always locked, so this click shakes it. The
        // notice below opens in either case.
        page->ComingSoon->Click();
    }
    if (DialogManager* dialogs = DialogManager::Instance()) {
        dialogs->ShowDialog(StringId::S_COMINGSOON_NOTICE, StringId::S_OK, nullptr);
    }
}

// The camera size follows the screen's shape, so it is worked out at each call. Without a camera,
// 0.56 stands in, which gives CameraZoomWide.
float MenuUIManager::MenuZoom() const {
    const Camera* camera = Camera::Main();
    const float aspect = camera != nullptr && camera->pixelHeight() > 0
                             ? static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight())
                             : 0.56f;
    return MenuSettings::Default().CameraZoom(aspect);
}

// Switches the scenery and the drawings together. Repeated calls do no harm, as the drawing demo
// ignores a Show while shown and a Hide while hidden.
void MenuUIManager::SetBackgroundShown(bool shown) {
    if (GameObject* background = m_background.get()) {
        background->SetActive(shown);
    }
    if (MenuDrawingDemo* demo = MenuDrawingDemo::Instance()) {
        if (shown) {
            // The same centre and size that SetupCamera uses, so the drawings land where the
            // menu's camera looks.
            demo->Show({0.0f, MenuSettings::Default().CameraHeight}, MenuZoom(), UICanvas::FindAny("HomePanel"));
        } else {
            demo->Hide();
        }
    }
}

void MenuUIManager::ShowHomeScreen() {
    SetBackgroundShown(true);
    // From a daily challenge or the sandbox the camera is still up the level.
    SetupCamera(MenuZoom());
    ShowScreen(ScreenType::Title);
    HideHeightLine();
    updateControls();
    if (ButtonExit != nullptr) {
        const std::string platform = SDL_GetPlatform();
        // The exit button is hidden on phones and tablets; the names compared are the ones SDL
        // reports for those platforms.
        ButtonExit->SetShown(platform != "Android" && platform != "iOS", false);
    }
}

void MenuUIManager::ButtonHomeClicked() { ShowHomeScreen(); }

// Opens the level select at the page of the level chosen last, with its neighbours already filled.
void MenuUIManager::ShowLevelSelect() {
    SetBackgroundShown(true);
    ShowScreen(ScreenType::LevelSelect);
    HideHeightLine();
    if (GameStateManager* flow = GameStateManager::Instance()) {
        // Play leaves the mode of the last game behind, such as the daily challenge, so it is put
        // back before the tiles are filled.
        flow->Mode = GameMode::Normal;
    }
    const DataStore* store = DataStore::Instance();
    // The saved level may lie past the pages there are, hence the clamp. std::clamp needs an upper
    // bound no lower than the lower one, which the max ensures.
    const int page = std::clamp(PageOf(store != nullptr ? store->LastSelected : 0, GetPageTileCount()), 0,
                                std::max(PageCount() - 1, 0));
    if (LevelPagePanel != nullptr) {
        LevelPagePanel->JumpTo(page);
        // Both neighbours are filled too, so that they have something to show as soon as the
        // player swipes. Beside page 0 the index is -1, which Fill ignores.
        FillPage(LevelPagePanel->LeftPanel(), page - 1);
        FillPage(LevelPagePanel->CenterPanel(), page);
        FillPage(LevelPagePanel->RightPanel(), page + 1);
    }
    UpdatePageButtons(page);
    updateControls();
    // Comes last, so that a rating dialog opens over a finished screen.
    OfferRating();
}

void MenuUIManager::OfferRating() {
    DataStore* store = DataStore::Instance();
    DialogManager* dialogs = DialogManager::Instance();
    if (store == nullptr || dialogs == nullptr ||
        !RatingPrompt::ShouldOffer(store->MarketingSettings, MenuSettings::Default().ReviewLevelsCompleted)) {
        return;
    }
    // The offer is recorded and saved before the dialog opens, so it counts even if the game is
    // closed without an answer.
    RatingPrompt::Offered(store->MarketingSettings);
    DataStore::Save();
    dialogs->ShowRating([](int answer) {
        // The answer comes later, when the store may be gone, so it is looked up again instead of
        // being captured.
        DataStore* record = DataStore::Instance();
        if (record == nullptr) {
            return;
        }
        RatingPrompt::Answered(record->MarketingSettings, answer, false);
        DataStore::Save();
    });
}

void MenuUIManager::SetupCamera(float size) {
    CameraTargeter::UpdateScreenSize(size);
    CameraTargeter::MoveCameraInstantlyToPosition({0.0f, MenuSettings::Default().CameraHeight});
}

// Reads every total on the menu afresh and shows or hides the panels to match. Both menu screens
// call it when they open, which is how progress made in play reaches them.
void MenuUIManager::updateControls() {
    const DataStore* store = DataStore::Instance();
    const int found = store != nullptr ? static_cast<int>(store->CollectablesFound.Count()) : 0;
    SetText(TitleScoreText, std::to_string(found));
    if (TitleScorePanel != nullptr) {
        // A total of 0 hides its panel. This has to happen before the row is centred below, which
        // counts only the panels shown.
        TitleScorePanel->SetShown(found > 0, false);
    }
    const int height = LevelProgress::GetTotalHeight();
    SetText(TitleHeightText, std::to_string(height) + "m");
    if (TitleHeightPanel != nullptr) {
        TitleHeightPanel->SetShown(height > 0, false);
    }
    SetText(StarText, std::to_string(LevelProgress::GetTotalStarsEarned()));
    // The totals shown sit centred in their row.
    std::vector<Widget*> shown;
    for (Widget* chip : {StarPanel, TitleScorePanel, TitleHeightPanel}) {
        if (chip != nullptr && chip->IsShown()) {
            shown.push_back(chip);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // Places the panels evenly around 0: three sit at -1, 0 and 1 times the pitch, two at -0.5
        // and 0.5, and a single one at 0.
        shown[i]->Position.x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) * 0.5f) * s_totalsPitch;
    }
    if (DailyChallengeStarBar != nullptr) {
        // Null when today's challenge has not been solved or there is no store; the bar then shows
        // no stars.
        const int* today = store != nullptr ? store->ChallengesSolved.Find(LevelCatalogue::GetDailyLevelKey(0.0)) : nullptr;
        DailyChallengeStarBar->SetSelectedMask(today != nullptr ? *today : 0);
    }
    if (const LevelManager* levels = LevelManager::Instance()) {
        const int remaining =
            LevelProgress::GetCollectablesRemaining(levels->LevelList, MenuSettings::Default().SandboxLevel, GameMode::Sandbox);
        SetText(SandboxProgress, std::to_string(remaining));
        if (SandboxProgressRemaining != nullptr) {
            // Exactly one of the two widgets shows: the remaining one while anything is left to
            // find, the complete one at 0.
            SandboxProgressRemaining->SetShown(remaining != 0, false);
        }
        if (SandboxProgressComplete != nullptr) {
            SandboxProgressComplete->SetShown(remaining == 0, false);
        }
    }
    const int streak = GetDailyChallengeInARow();
    SetText(DailyChallengeInARow, TextHelper::Cat({"x", std::to_string(streak)}));
    if (DailyChallengeInARowPanel != nullptr) {
        DailyChallengeInARowPanel->SetShown(streak > 0, false);
    }
    // The locks depend on the collectables found, so they are refreshed together with the totals.
    LockedButton::UpdateAll();
    UpdatePageBar();
}

int MenuUIManager::GetDailyChallengeInARow() { return LevelProgress::GetDailyChallengesInARow(); }

// Shows the goals of the level now loaded, so that level has to be loaded first.
void MenuUIManager::UpdateDailyChallengeStats() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        return;
    }
    const LevelStats& stats = levels->LoadedLevelStats;
    const DataStore* store = DataStore::Instance();
    // Counts down from the level's total by each of its collectables already in the store.
    int remaining = stats.CollectableCount;
    for (const std::string& id : stats.CollectableIds) {
        if (store != nullptr && store->CollectablesFound.ContainsKey(id)) {
            --remaining;
        }
    }
    // Held at 0 in case the ids found outnumber the count.
    SetText(DailyChallengeCollectableText, std::to_string(std::max(remaining, 0)));
    // Rounds to the nearest metre, so 12.6 shows as "13m".
    SetText(DailyChallengeHeightText, std::to_string(static_cast<int>(std::lround(stats.GoalHeight))) + "m");
    SetText(DailyChallengeTimeText, TextHelper::FormatTime(stats.GoalTime, true, true));
    SetText(DailyChallengeJumpsText, std::to_string(stats.GoalJumps));
    SetText(DailyChallengeDateText, TextHelper::GetDate());
}

// Marks the finished pages on the bar. IndexOffset is the page of the bar's first button, so with
// an offset of 2 and 15 tiles a page, button 1 stands for page 3 and starts at level 45.
void MenuUIManager::UpdatePageBar() {
    if (PageBar == nullptr) {
        return;
    }
    const int perPage = GetPageTileCount();
    for (int b = 0; b < PageBar->Count(); ++b) {
        // A page is complete when each of its levels has all three stars; a
        // page past the last level has none to complete.
        const int first = (PageBar->IndexOffset + b) * perPage;
        // Without tiles the loop below would check no level at all and leave the page marked
        // complete, so perPage must be above 0.
        bool complete = perPage > 0 && first + perPage <= LevelCatalogue::LevelCount;
        // Stops at the first level that falls short, since one is enough to settle the page.
        for (int level = first; complete && level < first + perPage; ++level) {
            complete = LevelProgress::GetLevelCompletion(LevelCatalogue::GetLevelKey(level, GameMode::None)) ==
                       LevelCompletion::Complete;
        }
        PageBar->SetPageComplete(b, complete);
    }
    PageBar->Refresh();
}

// Bundles what a page needs to know about the levels, so that LevelSelectorPage does not depend on
// the managers. A missing manager or store gives zeros.
LevelSelectorPage::Levels MenuUIManager::CatalogueLevels() const {
    LevelSelectorPage::Levels levels;
    const LevelManager* manager = LevelManager::Instance();
    const DataStore* store = DataStore::Instance();
    levels.count = LevelCatalogue::LevelCount;
    levels.lastSelected = store != nullptr ? store->LastSelected : 0;
    levels.completion = [manager](int level) { return manager != nullptr ? manager->GetLevelCompletion(level) : 0; };
    levels.uncollected = [manager](int level) {
        return manager != nullptr ? LevelProgress::GetCollectablesRemaining(manager->LevelList, level, GameMode::Normal) : 0;
    };
    // The tiles keep this one and run it on a later click, so it looks the menu up then. The two
    // callbacks above are used only while a page is being filled.
    levels.play = [](int level) {
        if (MenuUIManager* menu = Instance()) {
            menu->PlayLevel(level);
        }
    };
    return levels;
}

// Accepts indexes beside the real pages: Fill ignores one below 0, and one past the last level
// gives a page of empty tiles.
void MenuUIManager::FillPage(const Widget* page, int index) const {
    if (page == nullptr) {
        return;
    }
    if (auto* selector = page->gameObject().GetComponent<LevelSelectorPage>()) {
        selector->Fill(index, CatalogueLevels());
    }
}

void MenuUIManager::updateLevelPanel(int page) {
    if (LevelPagePanel != nullptr) {
        FillPage(LevelPagePanel->CenterPanel(), page);
    }
}

// Switches off the arrow that would lead nowhere: of 4 pages, page 0 has no previous one and page
// 3 no next one.
void MenuUIManager::UpdatePageButtons(int page) {
    if (PreviousPageButton != nullptr) {
        PreviousPageButton->Interactable = page > 0;
    }
    if (NextPageButton != nullptr) {
        NextPageButton->Interactable = page + 1 < PageCount();
    }
}

void MenuUIManager::PageScroll(int page) {
    // One scroll at a time: a second call would refill a page object that is still moving.
    if (LevelPagePanel == nullptr || LevelPagePanel->IsScrolling()) {
        return;
    }
    page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    const int current = CurrentPage();
    if (page == current) {
        return;
    }
    // The page object about to come into view shows the page first; once
    // there, the one on the far side takes its neighbour.
    const bool forward = page > current;
    FillPage(forward ? LevelPagePanel->RightPanel() : LevelPagePanel->LeftPanel(), page);
    // The side panels are asked for inside the callback because the scroll changes which page
    // object is on which side. After a jump from 0 to 4, the left one is filled with page 3.
    LevelPagePanel->ScrollTo(page, [this, forward, page] {
        if (forward) {
            FillPage(LevelPagePanel->LeftPanel(), page - 1);
        } else {
            FillPage(LevelPagePanel->RightPanel(), page + 1);
        }
    });
    // The arrows follow the target page at once, without waiting for the scroll to end.
    UpdatePageButtons(page);
}

// The page in view, or null without a carousel. It changes with each scroll, so callers fetch it
// anew and do not keep it.
LevelSelectorPage* MenuUIManager::LevelPage() const {
    const Widget* centre = LevelPagePanel != nullptr ? LevelPagePanel->CenterPanel() : nullptr;
    return centre != nullptr ? centre->gameObject().GetComponent<LevelSelectorPage>() : nullptr;
}

int MenuUIManager::GetPageTileCount() const {
    const LevelSelectorPage* page = LevelPage();
    // 0 means there is no page to count on; UpdatePageBar checks for it.
    return page != nullptr ? page->TileCount() : 0;
}

// At least 1, so that the last page's index is never below 0.
int MenuUIManager::PageCount() const { return LevelPagePanel != nullptr ? std::max(LevelPagePanel->PanelCount, 1) : 1; }

int MenuUIManager::CurrentPage() const { return LevelPagePanel != nullptr ? LevelPagePanel->PanelIndex() : 0; }

void MenuUIManager::PlayLevel(int level) {
    LevelManager* levels = LevelManager::Instance();
    GameStateManager* flow = GameStateManager::Instance();
    if (levels == nullptr || flow == nullptr) {
        return;
    }
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->CameraZoomStop();
    }
    // The level keys follow the mode, so it is set before loading.
    flow->Mode = GameMode::Normal;
    levels->SelectLevel(level);
    // When the build fails the menu is still on screen, since only StartPlay hides it.
    if (!levels->LoadRegularLevel(level, true)) {
        Logger::LogError("Level " + std::to_string(level) + " could not be built");
        return;
    }
    StartPlay(GameMode::Normal);
}

// Sets the mode before the level is generated, in the same order as the other two Play methods.
void MenuUIManager::PlayDailyChallenge() {
    LevelManager* levels = LevelManager::Instance();
    GameStateManager* flow = GameStateManager::Instance();
    if (levels == nullptr || flow == nullptr) {
        return;
    }
    flow->Mode = GameMode::DailyChallenge;
    levels->GenerateLevel(s_dailyLevelLength, true);
    StartPlay(GameMode::DailyChallenge);
}

void MenuUIManager::PlaySandbox() {
    LevelManager* levels = LevelManager::Instance();
    GameStateManager* flow = GameStateManager::Instance();
    if (levels == nullptr || flow == nullptr) {
        return;
    }
    flow->Mode = GameMode::Sandbox;
    const int sandbox = MenuSettings::Default().SandboxLevel;
    if (!levels->LoadDebugLevel(sandbox, true)) {
        Logger::LogError("Sandbox level " + std::to_string(sandbox) + " could not be loaded");
        // The player stays in the menu, so the mode goes back to the one the level select uses.
        flow->Mode = GameMode::Normal;
        return;
    }
    StartPlay(GameMode::Sandbox);
}

// Swaps the menu for the game once a level is loaded. The callers have checked that the flow
// exists, so it is used here without a check.
void MenuUIManager::StartPlay(GameMode mode) {
    GameStateManager* flow = GameStateManager::Instance();
    // The level brings its own scenery.
    SetBackgroundShown(false);
    if (GameUIManager* game = GameUIManager::Instance()) {
        game->SetActiveUI();
    }
    ShowScreen(ScreenType::Gameplay);
    flow->Mode = mode;
    // The interface, screen and mode are set before the state changes, so that whatever answers
    // the new state finds them in place.
    flow->SetState(GameState::Initialize);
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->CameraZoomOutImmediate();
        CameraTargeter::UpdateScreenSize(effects->Tuning.CameraZoomDefault);
    }
    // The camera still stands where the menu put it, so it jumps straight to the character instead
    // of travelling there.
    if (const GameObject* character = LevelCharacter::Current()) {
        CameraTargeter::MoveCameraInstantlyToPosition(character->transform().position2D());
    }
}

}  // namespace qw
