#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonGrid.h"
#include "ui/LevelSelectorPage.h"
#include "ui/MenuUIManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// The interface with its menu, as the game opens without a level.
class MenuTest : public InterfaceFixture {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        Time::Reset();
        Input::Reset();
        TextLibrary::LoadLanguage("English");
        Scene::SetActive(&scene);
        flow = scene.CreateObject("Managers")->AddComponent<GameStateManager>();
        InterfaceBuilder::Build(scene, 720, 1280, true);
        Frame();
        menu = MenuUIManager::Instance();
        ASSERT_NE(menu, nullptr);
        page = menu->LevelPage;
        ASSERT_NE(page, nullptr);
    }

    LevelSelectorPage::Levels Catalogue(int lastSelected = 0) {
        LevelSelectorPage::Levels levels;
        levels.count = 45;
        levels.lastSelected = lastSelected;
        levels.completion = [](int level) { return level % 8; };
        levels.uncollected = [](int level) { return level % 3; };
        levels.play = [this](int level) { played.push_back(level); };
        return levels;
    }
    const LevelButton::Content& Tile(int n) const { return page->LevelButtons->Tiles[static_cast<size_t>(n)]->Shown(); }
    std::string Number(int n) const { return page->LevelButtons->Tiles[static_cast<size_t>(n)]->LevelNumberText->Text(); }

    MenuUIManager* menu = nullptr;
    LevelSelectorPage* page = nullptr;
    std::vector<int> played;
};

}  // namespace

TEST_F(MenuTest, TheGameOpensOnTheHomeScreenAsTheActiveInterface) {
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Title);
    EXPECT_EQ(flow->UserInterface, static_cast<UIBase*>(menu));
    EXPECT_EQ(flow->Seams().Menu, static_cast<FlowMenu*>(menu));
    EXPECT_NE(UICanvas::FindVisible("PlayButton"), nullptr);
    EXPECT_EQ(UICanvas::FindVisible("LevelTile1"), nullptr);
    Click("PlayButton");
    Frames(2);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::LevelSelect);
    EXPECT_EQ(flow->Mode, GameMode::Normal);
    Input::FeedBack();
    Frames(2);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Title);
}

TEST_F(MenuTest, TheTotalsAreTheHomeScreensOwnNotTheGameplayScreensOfTheSameCanvas) {
    ASSERT_NE(menu->StarText, nullptr);
    ASSERT_NE(menu->TitleScoreText, nullptr);
    ASSERT_NE(menu->TitleHeightText, nullptr);
    auto* gameplayScore = Find<UIText>("ScoreText");
    ASSERT_NE(gameplayScore, nullptr);
    const std::string before = gameplayScore->Text();
    menu->updateControls();
    Frames(20);
    EXPECT_EQ(gameplayScore->Text(), before);
    EXPECT_EQ(menu->TitleScoreText->Text(), "0");
    EXPECT_EQ(menu->TitleHeightText->Text(), "0m");
    EXPECT_TRUE(menu->StarText->IsVisible());
    EXPECT_EQ(menu->StarText->Text(), "0");
}

TEST_F(MenuTest, PagesFillFifteenTilesOfTheFortyFiveLevels) {
    ASSERT_EQ(menu->GetPageTileCount(), 15);
    struct Case {
        int page;
        std::string first;
        std::string last;
        int levels;
        bool comingSoon;
    };
    const Case cases[] = {
        {0, "1", "15", 15, false},
        {1, "16", "30", 15, false},
        {2, "31", "45", 15, false},
        {3, "", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        page->Fill(c.page, Catalogue());
        EXPECT_EQ(Number(0), c.first);
        EXPECT_EQ(Number(14), c.last);
        int levels = 0;
        for (int n = 0; n < 15; ++n) {
            const LevelButton::Content& tile = Tile(n);
            if (tile.level < 0) {
                EXPECT_FALSE(page->LevelButtons->Tiles[static_cast<size_t>(n)]->Button->Interactable);
                EXPECT_EQ(tile.completion, 0);
                continue;
            }
            ++levels;
            EXPECT_EQ(tile.level, c.page * 15 + n);
            EXPECT_EQ(tile.completion, tile.level % 8);
            EXPECT_EQ(tile.uncollected, tile.level % 3);
            const LevelButton& button = *page->LevelButtons->Tiles[static_cast<size_t>(n)];
            EXPECT_EQ(button.CollectableText->IsShown(), tile.uncollected > 0);
        }
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(page->ComingSoon->IsShown(), c.comingSoon);
    }
    // A page below the first is refused and leaves the page as it was.
    page->Fill(-1, Catalogue());
    EXPECT_EQ(page->Page(), 3);
}

TEST_F(MenuTest, TheLastSelectedLevelOpensItsPageWithItsTileTinted) {
    struct Case {
        int lastSelected;
        int page;
        int tile;
    };
    const Case cases[] = {{0, 0, 0}, {14, 0, 14}, {15, 1, 0}, {17, 1, 2}, {44, 2, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE("last selected " + std::to_string(c.lastSelected));
        const int opened = MenuUIManager::PageOf(c.lastSelected, 15);
        EXPECT_EQ(opened, c.page);
        page->Fill(opened, Catalogue(c.lastSelected));
        for (int n = 0; n < 15; ++n) {
            const LevelButton& tile = *page->LevelButtons->Tiles[static_cast<size_t>(n)];
            EXPECT_EQ(tile.Shown().selected, n == c.tile) << "tile " << n;
            EXPECT_EQ(tile.Button->color().r < 0.95f, n == c.tile) << "tile " << n;
        }
    }
}

TEST_F(MenuTest, ATilePlaysItsLevelAndAnEmptyTileNothing) {
    ScreenManager::Instance()->ShowPanel(ScreenType::LevelSelect);
    Frames(20);
    page->Fill(1, Catalogue());
    Click("LevelTile3");
    Frames(2);
    EXPECT_EQ(played, std::vector<int>{17});
    page->Fill(3, Catalogue());
    Frames(2);
    Click("LevelTile1");
    Frames(2);
    EXPECT_EQ(played, std::vector<int>{17});
}

TEST_F(MenuTest, TheWheelArrowsAndButtonsTurnPagesWithinTheCatalogue) {
    menu->ShowLevelSelect();
    Frames(20);
    ASSERT_EQ(menu->CurrentPage(), 0);
    EXPECT_FALSE(menu->PreviousPageButton->Interactable);
    struct Step {
        int feed;  // a page step fed as the wheel or an arrow key; 0 for a click
        const char* click;
        int page;
    };
    const Step steps[] = {
        {-1, nullptr, 0}, {1, nullptr, 1}, {5, nullptr, 2}, {0, "PreviousPageButton", 1}, {0, "NextPageButton", 2},
        {1, nullptr, 2},
    };
    for (const Step& s : steps) {
        if (s.click != nullptr) {
            Click(s.click);
            Frames(2);
        } else {
            Input::FeedPageStep(s.feed);
            Frame();
        }
        EXPECT_EQ(menu->CurrentPage(), s.page) << (s.click != nullptr ? s.click : "step");
        EXPECT_EQ(menu->PageText->Text(), std::to_string(s.page + 1) + " / 3");
        EXPECT_EQ(page->Page(), s.page);
    }
    EXPECT_FALSE(menu->NextPageButton->Interactable);
    // On the home screen the wheel turns nothing.
    menu->ShowHomeScreen();
    Input::FeedPageStep(-1);
    Frame();
    EXPECT_EQ(menu->CurrentPage(), 2);
}

TEST_F(MenuTest, TheGridTakesThreeColumnsUprightAndFiveAcross) {
    const LevelButtonGrid& grid = *page->LevelButtons;
    menu->ShowLevelSelect();
    Frames(3);
    EXPECT_EQ(grid.Columns(), 3);
    UICanvas* canvas = UICanvas::FindAny("LevelPage")->gameObject().GetComponentInParent<UICanvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SetScreenSize(1280, 720);
    Frames(3);
    EXPECT_EQ(grid.Columns(), 5);
    EXPECT_EQ(grid.RowCount(), 3);
}

}  // namespace qw
