#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/GameMode.h"
#include "flow/UIBase.h"
#include "ui/KeyboardFocus.h"
#include "ui/LevelSelectorPage.h"

namespace qw {

class PageSelectBar;
class StarBar;
class SwipePanel;
class UIButton;
class UIText;
class Widget;

// The menu side of the game: the home screen with the player's totals, the
// level select paging through the numbered levels, and the actions that
// start play (a level, the daily challenge, the sandbox). It is the game
// flow's active interface whenever no level is played.
class MenuUIManager : public SingletonComponent<MenuUIManager>, public UIBase {
public:
    UIText* StarText = nullptr;
    UIText* TitleScoreText = nullptr;
    UIText* TitleHeightText = nullptr;
    Widget* StarPanel = nullptr;
    Widget* TitleScorePanel = nullptr;
    Widget* TitleHeightPanel = nullptr;
    // The level pages and the bar of page buttons under them.
    SwipePanel* LevelPagePanel = nullptr;
    PageSelectBar* PageBar = nullptr;
    UIButton* PreviousPageButton = nullptr;
    UIButton* NextPageButton = nullptr;
    UIText* VersionText = nullptr;
    // Today's daily challenge on the home screen, and its goals while it is set up.
    StarBar* DailyChallengeStarBar = nullptr;
    UIText* DailyChallengeInARow = nullptr;
    Widget* DailyChallengeInARowPanel = nullptr;
    UIText* DailyChallengeHeightText = nullptr;
    UIText* DailyChallengeCollectableText = nullptr;
    UIText* DailyChallengeTimeText = nullptr;
    UIText* DailyChallengeJumpsText = nullptr;
    UIText* DailyChallengeDateText = nullptr;
    // The collectables still to find in the sandbox, or its mark once all are found.
    UIText* SandboxProgress = nullptr;
    Widget* SandboxProgressRemaining = nullptr;
    Widget* SandboxProgressComplete = nullptr;
    // Quits the game; a desktop has it, a phone leaves apps its own way.
    Widget* ButtonExit = nullptr;
    static constexpr int s_dailyLevelLength = 5;
    // Reference pixels between the centres of the totals on the home screen.
    static constexpr float s_totalsPitch = 176.0f;

    // Finds the widgets by name under this object (the interface's canvas).
    void Bind();

    void ShowHomeScreen();
    void ShowLevelSelect();
    void SetupCamera(float size);
    void updateControls();
    // Refreshes the page shown with page `page`.
    void updateLevelPanel(int page);
    // The level page in view.
    LevelSelectorPage* LevelPage() const;
    int GetPageTileCount() const;
    // Daily challenges solved in a row, today's included once solved.
    static int GetDailyChallengeInARow();
    // The loaded daily level's goals, the collectables still to find in it and the date.
    void UpdateDailyChallengeStats();
    int PageCount() const;
    int CurrentPage() const;
    // The page the level select opens on: the one holding the level chosen last.
    static int PageOf(int level, int tilesPerPage) { return tilesPerPage > 0 ? level / tilesPerPage : 0; }

    void PlayClicked() { ShowLevelSelect(); }
    void ButtonHomeClicked();
    void NextPageClicked() { PageScroll(CurrentPage() + 1); }
    void PreviousPageClicked() { PageScroll(CurrentPage() - 1); }
    // Scrolls to that page (kept within the pages); nothing while a scroll runs.
    void PageScroll(int page);

    // A page of levels still to come: its lock shakes and a notice says so.
    void ComingSoonClicked();
    void ExitClicked();
    // The back key: closes a dialog, else goes home, else asks to quit.
    void BackPressed();
    // An arrow key: the focus moves to the next button that way; on the
    // level select, past the end of a row it turns the page.
    void NavigatePressed(int dx, int dy);
    const KeyboardFocus& Focus() const { return m_focus; }

    // The three ways into play.
    void PlayLevel(int level);
    void PlayDailyChallenge();
    void PlaySandbox();

    void Start() override;
    void Update() override;

private:
    bool IsActiveInterface() const;
    static void QuitGame();
    // The rating prompt, when its time has come.
    void OfferRating();
    // Makes the in-game interface active and starts the flow on the loaded level.
    void StartPlay(GameMode mode);
    LevelSelectorPage::Levels CatalogueLevels() const;
    // Fills the page object `page` (a page of the carousel) with level page `index`.
    void FillPage(const Widget* page, int index) const;
    // Previous and next usable as far as the page in view (or coming) allows.
    void UpdatePageButtons(int page);
    void UpdatePageBar();
    // The buttons the arrows move between on the screen shown.
    std::vector<UIButton*> FocusCandidates() const;

    // Shows or hides the scenery and the drawings behind the menu.
    void SetBackgroundShown(bool shown);
    // The camera's size for the menu on this screen.
    float MenuZoom() const;

    KeyboardFocus m_focus;
    Ref<GameObject> m_background;
    // After a page turned by an arrow: the row whose edge tile takes the focus, and which edge.
    int m_focusRow = -1;
    bool m_focusFromLeft = true;
};

}  // namespace qw
