#pragma once

#include "engine/SingletonComponent.h"
#include "flow/FlowMenu.h"
#include "flow/GameMode.h"
#include "flow/UIBase.h"
#include "ui/LevelSelectorPage.h"

namespace qw {

class UIButton;
class UIText;
class Widget;

// The menu side of the game: the home screen with the player's totals, the
// level select paging through the numbered levels, and the actions that
// start play (a level, the daily challenge, the sandbox). It is the game
// flow's active interface whenever no level is played.
class MenuUIManager : public SingletonComponent<MenuUIManager>, public UIBase, public FlowMenu {
public:
    UIText* StarText = nullptr;
    UIText* TitleScoreText = nullptr;
    UIText* TitleHeightText = nullptr;
    Widget* StarPanel = nullptr;
    Widget* TitleScorePanel = nullptr;
    Widget* TitleHeightPanel = nullptr;
    LevelSelectorPage* LevelPage = nullptr;
    UIText* PageText = nullptr;
    UIButton* PreviousPageButton = nullptr;
    UIButton* NextPageButton = nullptr;
    static constexpr int s_dailyLevelLength = 5;
    // Reference pixels between the centres of the totals on the home screen.
    static constexpr float s_totalsPitch = 176.0f;
    // Where the camera looks while the menu is shown.
    float CameraHeight = 0.0f;
    // The sandbox level the home screen's sandbox button opens.
    int SandboxLevel = 0;

    // Finds the widgets by name under this object (the interface's canvas).
    void Bind();

    UIBase& MenuInterface() override { return *this; }
    void ShowHomeScreen() override;
    void ShowLevelSelect() override;
    void SetupCamera(float size) override;
    void updateControls();
    // Refreshes the page shown with page `page`.
    void updateLevelPanel(int page);
    int GetPageTileCount() const;
    int PageCount() const;
    int CurrentPage() const { return m_page; }
    // The page the level select opens on: the one holding the level chosen last.
    static int PageOf(int level, int tilesPerPage) { return tilesPerPage > 0 ? level / tilesPerPage : 0; }

    void PlayClicked() { ShowLevelSelect(); }
    void ButtonHomeClicked();
    void NextPageClicked() { PageScroll(m_page + 1); }
    void PreviousPageClicked() { PageScroll(m_page - 1); }
    void PageScroll(int page);

    // The three ways into play.
    void PlayLevel(int level);
    void PlayDailyChallenge();
    void PlaySandbox();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsActiveInterface() const;
    // Makes the in-game interface active and starts the flow on the loaded level.
    void StartPlay(GameMode mode);
    LevelSelectorPage::Levels CatalogueLevels() const;

    int m_page = 0;
};

}  // namespace qw
