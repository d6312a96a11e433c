/*
 * Checks the menu built into the interface, from the home screen and the level pages to the rating
 * offer and the progress shown on its buttons. MenuTest builds the interface with the menu and
 * keeps its manager and first level page; MenuWithSaveTest puts a saved record in a fresh
 * directory beneath it. Tests feed input or call the manager, step frames until any scroll has
 * ended, then read the widgets. Level and page numbers count from 0, while labels and widget names
 * count from 1. The rating prompt's rules are also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/DataDirectory.h"
#include "level/LevelCatalogue.h"
#include "level/LevelCompletion.h"
#include "level/LevelManager.h"
#include "persist/DataStore.h"
#include "persist/DateHelper.h"
#include "ui/StarBar.h"
#include "ui/TextHelper.h"
#include "ui/UIText.h"
#include "ui/DialogManager.h"
#include "ui/RatingPrompt.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonGrid.h"
#include "ui/LockedButton.h"
#include "ui/LevelSelectorPage.h"
#include "ui/MenuUIManager.h"
#include "ui/PageSelectBar.h"
#include "ui/ScreenManager.h"
#include "ui/SwipePanel.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// The interface with its menu, as the game opens without a level.
class MenuTest : public InterfaceFixture {
protected:
    // Takes the place of the fixture's own SetUp and does not call it, so `withMenu`, AddManagers
    // and the time scale set there play no part; the `true` passed to Build brings in the menu. A
    // failed ASSERT here keeps the test body from running, so tests use `menu` and `page` without
    // checking them.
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
        page = menu->LevelPage();
        ASSERT_NE(page, nullptr);
    }

    // Contents depend on the level number alone, so a test can work out what a tile should hold:
    // level 17 has completion 17 % 8 = 1 and 17 % 3 = 2 uncollected. Playing a level only adds it
    // to `played`.
    LevelSelectorPage::Levels Catalogue(int lastSelected = 0) {
        LevelSelectorPage::Levels levels;
        levels.count = 45;
        levels.lastSelected = lastSelected;
        levels.completion = [](int level) { return level % 8; };
        levels.uncollected = [](int level) { return level % 3; };
        levels.play = [this](int level) { played.push_back(level); };
        return levels;
    }
    // Frames until the level pages have stopped scrolling.
    void Settle() {
        // This first frame lets a press or a fed step start its scroll, which would otherwise look
        // finished already. The wait gives up after 120 more frames, two seconds. The ASSERT
        // leaves only this helper, so the calling test goes on after a failure.
        Frame();
        for (int i = 0; i < 120 && menu->LevelPagePanel->IsScrolling(); ++i) {
            Frame();
        }
        ASSERT_FALSE(menu->LevelPagePanel->IsScrolling());
    }
    // Presses at the middle of the level pages, moves `dx` pixels across in
    // four steps, a frame each, and checks the offset there before letting go.
    void Drag(float dx, float heldOffset) {
        // `dx` is in screen pixels, as pointer events are, while `heldOffset` is in the units of
        // the scroll position; the caller converts between them with the canvas scale.
        const Rect& r = menu->LevelPagePanel->gameObject().GetComponent<Widget>()->ScreenRect();
        const Vector2 start{r.x + r.width / 2, r.y + r.height / 2};
        Input::Feed({PointerEvent::Type::Move, 0, start});
        Input::Feed({PointerEvent::Type::Down, 0, start});
        Frame();
        for (int step = 1; step <= 4; ++step) {
            Input::Feed({PointerEvent::Type::Move, 0, {start.x + dx * static_cast<float>(step) / 4.0f, start.y}});
            Frame();
        }
        EXPECT_NEAR(menu->LevelPagePanel->ScrollPosition(), heldOffset, 0.01f);
        Input::Feed({PointerEvent::Type::Up, 0, {start.x + dx, start.y}});
        Frame();
    }
    // Reads the page kept from SetUp, not whichever page is in view now, so it suits tests that
    // refill that page and do not turn it.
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
    // A search by name finds the gameplay screen's text, so the home screen's totals are reached
    // through the menu's own fields. The text is kept to show that filling the totals leaves it
    // alone.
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
    // A page starts at level page * 15 and labels add 1: page 1 holds levels 15 to 29, labelled 16
    // to 30. The 45 levels end with page 2, so page 3 has no numbers and shows the coming-soon
    // mark.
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
            // A negative level marks a tile with nothing in it. It must not be pressable, and must
            // not keep the completion of the page filled before.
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
        EXPECT_EQ(page->ComingSoon->LockObject->IsShown(), c.comingSoon);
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
    // Page and tile are the quotient and remainder by 15: level 17 gives page 1, tile 2, and level
    // 44 gives page 2, tile 14. The rows refill the same page, so the tint of the row before has
    // to be cleared as well.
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
    // Page 1 starts at level 15, so LevelTile3, the third tile, plays 15 + 2 = 17.
    page->Fill(1, Catalogue());
    Click("LevelTile3");
    Frames(2);
    EXPECT_EQ(played, std::vector<int>{17});
    page->Fill(3, Catalogue());
    Frames(2);
    // Click fails on a widget that is not visible, so the empty tile is on screen and is pressed;
    // the list of played levels must stay as it was.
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
    // Starting on page 0, a step back stays there and a step of 1 goes to page 1. Five more would
    // make 6 but stop at 3, the last page. The buttons go to 2 and back to 3, where another step
    // does nothing.
    const Step steps[] = {
        {-1, nullptr, 0}, {1, nullptr, 1}, {5, nullptr, 3}, {0, "PreviousPageButton", 2}, {0, "NextPageButton", 3},
        {1, nullptr, 3},
    };
    for (const Step& s : steps) {
        if (s.click != nullptr) {
            Click(s.click);
        } else {
            Input::FeedPageStep(s.feed);
        }
        Settle();
        EXPECT_EQ(menu->CurrentPage(), s.page) << (s.click != nullptr ? s.click : "step");
        EXPECT_EQ(menu->PageBar->Selected(), s.page);
        EXPECT_EQ(menu->LevelPage()->Page(), s.page);
    }
    EXPECT_FALSE(menu->NextPageButton->Interactable);
    // On the home screen the wheel turns nothing.
    menu->ShowHomeScreen();
    Input::FeedPageStep(-1);
    Settle();
    EXPECT_EQ(menu->CurrentPage(), 3);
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

TEST_F(MenuTest, ADragTurnsThePageOnlyPastATwelfthOfTheWidthAndNeverPastTheEnds) {
    struct Case {
        const char* what;
        int size[2];
        int from;
        float widths;  // drag across this many view widths, right positive
        float held;    // the offset while held, in view widths
        int to;
        bool rightToLeft = false;
    };
    // A twelfth is about 0.083 of the width, so 1/13 (0.077) falls back and 1/11 (0.091) turns the
    // page. Past either end the offset is held to a quarter; elsewhere a drag of 1.5 widths is
    // held to one and turns a single page. In the right-to-left rows the held offset has the
    // opposite sign to the drag.
    const Case cases[] = {
        {"1/13 left settles back", {720, 1280}, 1, -1.0f / 13.0f, -1.0f / 13.0f, 1},
        {"1/13 right settles back", {1280, 720}, 1, 1.0f / 13.0f, 1.0f / 13.0f, 1},
        {"1/11 left turns to the next page", {720, 1280}, 1, -1.0f / 11.0f, -1.0f / 11.0f, 2},
        {"1/11 right turns to the previous page", {1280, 720}, 1, 1.0f / 11.0f, 1.0f / 11.0f, 0},
        {"past the first page's edge stops at a quarter", {720, 1280}, 0, 0.6f, 0.25f, 0},
        {"past the last page's edge stops at a quarter", {1280, 720}, 3, -0.6f, -0.25f, 3},
        {"a whole width at most", {720, 1280}, 1, -1.5f, -1.0f, 2},
        // Right to left the next page lies to the left: a drag to the right brings it.
        {"right to left, 1/11 right turns to the next page", {720, 1280}, 1, 1.0f / 11.0f, -1.0f / 11.0f, 2, true},
        {"right to left, past the first page's edge", {1280, 720}, 0, -0.6f, 0.25f, 0, true},
    };
    UICanvas* canvas = UICanvas::FindAny("LevelPagePanel")->gameObject().GetComponentInParent<UICanvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->SetScreenSize(c.size[0], c.size[1]);
        // Static, so it is shared by all widgets and outlasts this test. It is set before the
        // level select is shown and put back after the loop.
        Widget::s_rightToLeft = c.rightToLeft;
        menu->ShowLevelSelect();
        Frames(3);
        menu->PageScroll(c.from);
        Settle();
        ASSERT_EQ(menu->CurrentPage(), c.from);
        // The drag begins on a tile, which must not count as a press of it.
        int clicks = 0;
        for (LevelButton* tile : menu->LevelPage()->LevelButtons->Tiles) {
            tile->Button->ClickListeners.push_back([&clicks] { ++clicks; });
        }
        const float width = menu->LevelPagePanel->ViewWidth();
        ASSERT_GT(width, 0.0f);
        // The scale turns the drag into screen pixels; the held offset stays in view units. With a
        // view 360 wide and a scale of 2, -1/11 would move the pointer about 65 pixels left and
        // read about -32.7.
        Drag(c.widths * width * canvas->Scale(), c.held * width);
        Settle();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(menu->CurrentPage(), c.to);
        EXPECT_EQ(menu->LevelPage()->Page(), c.to);
        // The offset is measured from the page in view, so it comes back to exactly 0 whichever
        // page that now is.
        EXPECT_EQ(menu->LevelPagePanel->ScrollPosition(), 0.0f);
        EXPECT_EQ(menu->PageBar->Selected(), c.to);
        // At rest only the page in view is shown, and its neighbours hold theirs.
        EXPECT_TRUE(menu->LevelPagePanel->CenterPanel()->IsShown());
        EXPECT_FALSE(menu->LevelPagePanel->LeftPanel()->IsShown());
        EXPECT_FALSE(menu->LevelPagePanel->RightPanel()->IsShown());
        // Gives the page number a side panel was filled with. The left panel holds the lower
        // number in both reading directions, and a page at either end has a neighbour on one side
        // only.
        const auto neighbour = [](const Widget* w) { return w->gameObject().GetComponent<LevelSelectorPage>()->Page(); };
        if (c.to > 0) {
            EXPECT_EQ(neighbour(menu->LevelPagePanel->LeftPanel()), c.to - 1);
        }
        if (c.to < 3) {
            EXPECT_EQ(neighbour(menu->LevelPagePanel->RightPanel()), c.to + 1);
        }
    }
    Widget::s_rightToLeft = false;
}

TEST_F(MenuTest, ATapOnATileStillPlaysItWhenThePagesTakeDrags) {
    menu->ShowLevelSelect();
    Frames(3);
    int clicks = 0;
    menu->LevelPage()->LevelButtons->Tiles[4]->Button->ClickListeners.push_back([&clicks] { ++clicks; });
    // A press that wanders less than the drag threshold is a tap.
    const Widget* tile = UICanvas::FindVisible("LevelTile5");
    ASSERT_NE(tile, nullptr);
    const Vector2 centre{tile->ScreenRect().x + tile->ScreenRect().width / 2, tile->ScreenRect().y + tile->ScreenRect().height / 2};
    Input::Feed({PointerEvent::Type::Down, 0, centre});
    Frame();
    // Four pixels across is too short for a drag, so the release must count as a click and the
    // page must stay.
    Input::Feed({PointerEvent::Type::Move, 0, {centre.x + 4.0f, centre.y}});
    Frame();
    Input::Feed({PointerEvent::Type::Up, 0, {centre.x + 4.0f, centre.y}});
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu->CurrentPage(), 0);
}

TEST_F(MenuTest, APageBarShorterThanThePagesShowsTheGroupHoldingThePage) {
    PageSelectBar& bar = *menu->PageBar;
    ASSERT_EQ(bar.Count(), 4);
    // Ten pages over four buttons make the groups 0 to 3, 4 to 7 and 8 to 9.
    menu->LevelPagePanel->PanelCount = 10;
    struct Case {
        int page;
        int offset;
        int selected;
        const char* firstNumber;
    };
    // The offset is the page rounded down to a multiple of 4, and the selected button is what
    // remains: page 6 gives 4 and 2, page 9 gives 8 and 1. The first label is the offset plus 1.
    const Case cases[] = {{0, 0, 0, "1"}, {3, 0, 3, "1"}, {4, 4, 0, "5"}, {6, 4, 2, "5"}, {9, 8, 1, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        menu->LevelPagePanel->JumpTo(c.page);
        EXPECT_EQ(bar.IndexOffset, c.offset);
        EXPECT_EQ(bar.Selected(), c.selected);
        EXPECT_EQ(bar.ButtonList[0].PageNumber->Text(), c.firstNumber);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(bar.ButtonList[static_cast<size_t>(b)].PageButton->color() == bar.SelectedColor, b == c.selected);
        }
    }
    // A press on a bar button names its page in the whole row.
    ScreenManager::Instance()->ShowPanel(ScreenType::LevelSelect);
    Frames(20);
    int clicked = -1;
    // Assigning OnClick replaces the handler that was there, so the press is only recorded. The
    // offset is still 8 from page 9, and PageButton3 has index 2, hence 8 + 2 = 10.
    bar.OnClick = [&] { clicked = bar.IndexClicked; };
    Click("PageButton3");
    Frames(2);
    EXPECT_EQ(clicked, 10);
}

TEST_F(MenuTest, ThePageBarTurnsToThePagePressed) {
    menu->ShowLevelSelect();
    Frames(20);
    Click("PageButton3");
    Settle();
    EXPECT_EQ(menu->CurrentPage(), 2);
    EXPECT_EQ(menu->LevelPage()->Page(), 2);
    const auto first = [this] { return menu->LevelPage()->LevelButtons->Tiles[0]->LevelNumberText->Text(); };
    EXPECT_EQ(first(), "31");
    Click("PageButton1");
    Settle();
    EXPECT_EQ(menu->CurrentPage(), 0);
    EXPECT_EQ(first(), "1");
}

namespace {

// The menu over a saved record of its own, in a fresh data directory.
class MenuWithSaveTest : public MenuTest {
protected:
    // The order matters: the directory is made and set before the store is created, and the store
    // exists before the menu is built and runs its first frame, so the menu finds this record.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qw-menu-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        DataDirectory::Set(root);
        DataStore::Create();
        MenuTest::SetUp();
    }
    // Undoes the set-up backwards: the interface goes while the store still exists, then the
    // store, and last the directory the store was given.
    void TearDown() override {
        MenuTest::TearDown();
        DataStore::Shutdown();
        std::filesystem::remove_all(root);
    }
    DataStore& Store() { return *DataStore::Instance(); }
    // Writes the star flags straight into the record, with no solve played, under the key the
    // catalogue gives the level.
    void Complete(int level, int flags) { Store().LevelsSolved[LevelCatalogue::GetLevelKey(level, GameMode::None)] = flags; }

    std::filesystem::path root;
};

}  // namespace

TEST_F(MenuWithSaveTest, APageOfLevelsAllWithThreeStarsWearsItsMark) {
    struct Case {
        const char* what;
        int page;          // the page whose levels get `flags`
        int flags;
        int spoil;         // a level of that page left at 3 (two stars); -1 none
        bool complete;
    };
    // The rows cover pages 0 to 2 and are recorded together before the menu is shown once. Level
    // 29 is the last of page 1, so a single level at two stars, at the very end of the page, must
    // be enough to withhold the mark.
    const Case cases[] = {
        {"all three stars", 0, LevelCompletion::Complete, -1, true},
        {"one level short of a star", 1, LevelCompletion::Complete, 29, false},
        {"solved without the jump goal", 2, LevelCompletion::Solved | LevelCompletion::TimeSolved, -1, false},
    };
    for (const Case& c : cases) {
        for (int level = c.page * 15; level < c.page * 15 + 15; ++level) {
            Complete(level, level == c.spoil ? 3 : c.flags);
        }
    }
    menu->ShowLevelSelect();
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(menu->PageBar->ButtonList[static_cast<size_t>(c.page)].PageComplete, c.complete);
        EXPECT_EQ(menu->PageBar->ButtonList[static_cast<size_t>(c.page)].PageCompleteImage->IsShown(), c.complete);
    }
    // The page of levels still to come has none to complete.
    EXPECT_FALSE(menu->PageBar->ButtonList[3].PageComplete);
}

TEST_F(MenuWithSaveTest, ALockOpensWithEnoughCollectablesAndALockWithoutAConditionNever) {
    struct Case {
        int needed;
        int found;
        bool locked;
    };
    // A need of -1 means no condition and stays locked even with 50 found. A need of 0 opens with
    // none found, and a need of 3 stays shut at 2 and opens from 3 up.
    const Case cases[] = {{-1, 0, true}, {-1, 50, true}, {0, 0, false}, {3, 2, true}, {3, 3, false}, {3, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("needs " + std::to_string(c.needed) + ", found " + std::to_string(c.found));
        Store().CollectablesFound = {};
        for (int i = 0; i < c.found; ++i) {
            // The keys differ from one another, so the number of entries equals the number found.
            Store().CollectablesFound["0-" + std::to_string(i)] = true;
        }
        GameObject* object = scene.CreateObject("Locked");
        auto* widget = object->AddComponent<Widget>();
        // A place other than 0, so that coming back to where it stood can be told from a reset to
        // the origin.
        widget->Position = {40.0f, 0.0f};
        auto* lockMark = scene.CreateObject("Lock")->AddComponent<Widget>();
        auto* open = scene.CreateObject("Open")->AddComponent<Widget>();
        auto* lock = object->AddComponent<LockedButton>();
        lock->LockObject = lockMark;
        lock->UnlockedObject = open;
        lock->UnlockIfCollectables = c.needed;
        int clicks = 0;
        lock->OnClick = [&clicks] { ++clicks; };
        Frame();
        EXPECT_EQ(lock->IsLocked(), c.locked);
        EXPECT_EQ(lockMark->IsShown(), c.locked);
        EXPECT_EQ(open->IsShown(), !c.locked);
        // The click goes to the lock either way: an open one passes it on to OnClick, a locked one
        // holds it back and shakes.
        lock->Click();
        EXPECT_EQ(clicks, c.locked ? 0 : 1);
        EXPECT_EQ(lock->IsShaking(), c.locked);
        // A locked one swings about where it stood and comes back to it.
        float widest = 0.0f;
        // Forty frames, two thirds of a second, must cover the whole shake. A locked one has to
        // swing more than 4 units, and the place it ends at is compared exactly.
        for (int i = 0; i < 40; ++i) {
            Frame();
            widest = std::max(widest, std::fabs(widget->Position.x - 40.0f));
        }
        EXPECT_EQ(widest > 4.0f, c.locked);
        EXPECT_FALSE(lock->IsShaking());
        EXPECT_EQ(widget->Position.x, 40.0f);
        object->Destroy();
        lockMark->gameObject().Destroy();
        open->gameObject().Destroy();
        Frame();
    }
}

TEST_F(MenuTest, ThePageOfLevelsToComeShakesAndSaysSo) {
    menu->ShowLevelSelect();
    Frames(3);
    menu->PageScroll(3);
    Settle();
    Frames(20);
    LockedButton* lock = menu->LevelPage()->ComingSoon;
    ASSERT_TRUE(lock->LockObject->IsVisible());
    Click("ComingSoonButton");
    Frames(2);
    EXPECT_TRUE(lock->IsShaking());
    ASSERT_TRUE(DialogManager::Instance()->IsShown());
    EXPECT_EQ(DialogManager::Instance()->OkBodyText->Text(), TextLibrary::Get(StringId::S_COMINGSOON_NOTICE));
    // On the other pages the mark is not there to press.
    menu->PageScroll(2);
    Settle();
    EXPECT_FALSE(menu->LevelPage()->ComingSoon->LockObject->IsShown());
}

TEST_F(MenuTest, TheBackKeyClosesADialogElseGoesHomeElseAsksToQuit) {
    struct Case {
        const char* what;
        ScreenType screen;
        bool dialog;
        ScreenType after;
        bool dialogAfter;  // the quit question, at home with nothing open
    };
    const Case cases[] = {
        {"a dialog over the level select closes alone", ScreenType::LevelSelect, true, ScreenType::LevelSelect, false},
        {"the level select goes home", ScreenType::LevelSelect, false, ScreenType::Title, false},
        {"a dialog at home closes alone", ScreenType::Title, true, ScreenType::Title, false},
        {"home asks to quit", ScreenType::Title, false, ScreenType::Title, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.screen == ScreenType::Title) {
            menu->ShowHomeScreen();
        } else {
            menu->ShowLevelSelect();
        }
        // Closes a dialog left by the row before or raised by the screen, so that what is open
        // when the back key comes is what the row asked for.
        DialogManager::CloseDialog();
        if (c.dialog) {
            DialogManager::Instance()->ShowDialog(StringId::S_COMINGSOON_NOTICE, StringId::S_OK, nullptr);
        }
        Frames(2);
        Input::FeedBack();
        Frames(2);
        EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), c.after);
        // One press does one thing: closing a dialog must not also leave the screen or bring up
        // the quit question.
        EXPECT_EQ(DialogManager::Instance()->IsShown(), c.dialogAfter);
        if (c.dialogAfter) {
            EXPECT_EQ(DialogManager::Instance()->YesNoBodyText->Text(), TextLibrary::Get(StringId::S_QUIT_CONFIRMATION));
            // No keeps the game running, at home.
            Click("YesNoButton2");
            Frames(2);
            EXPECT_FALSE(DialogManager::Instance()->IsShown());
            EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenType::Title);
        }
    }
}

TEST(RatingPromptTest, IsOfferedOnlyAfterASolveWithEnoughFirstSolvesAndNotForever) {
    struct Case {
        const char* what;
        MarketingSettings settings;
        bool offered;
    };
    const auto with = [](bool reviewed, int viewed, bool lastSolved, int completed) {
        MarketingSettings m;
        m.HasReviewed = reviewed;
        m.ViewedReviewReminder = viewed;
        m.LastLevelSolved = lastSolved;
        m.LevelsCompleted = completed;
        return m;
    };
    // Each refused row breaks one condition of an offer that would otherwise be due: at least 12
    // first solves counted, the last level solved, not yet rated or declined, and fewer than 12
    // offers made. Both counts are tried at 11 and 12, on either side of their limit.
    const Case cases[] = {
        {"enough first solves", with(false, 0, true, 12), true},
        {"one short", with(false, 0, true, 11), false},
        {"not straight after a solve", with(false, 0, false, 20), false},
        {"rated or declined", with(true, 0, true, 20), false},
        {"offered twelve times already", with(false, 12, true, 20), false},
        {"offered eleven times", with(false, 11, true, 12), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RatingPrompt::ShouldOffer(c.settings, 12), c.offered);
    }
}

TEST(RatingPromptTest, LaterWaitsForAsManyNewFirstSolvesAndTheOffersStopAtTheirCount) {
    // The same number sets the solves between offers and the most offers made, so 4 gives offers
    // after solves 4, 8, 12 and 16 and then none up to solve 40.
    constexpr int n = 4;
    MarketingSettings m;
    std::vector<int> offeredAfter;
    // Every solve is a first solve; the player always answers later.
    for (int solve = 1; solve <= 40; ++solve) {
        ++m.LevelsCompleted;
        m.LastLevelSolved = true;
        if (RatingPrompt::ShouldOffer(m, n)) {
            offeredAfter.push_back(solve);
            // Offered counts this offer towards the limit. Answering later then sets the solve
            // count back to 0, so the next offer needs four new solves.
            RatingPrompt::Offered(m);
            EXPECT_FALSE(RatingPrompt::Answered(m, RatingPrompt::s_later, false));
        }
    }
    EXPECT_EQ(offeredAfter, (std::vector<int>{4, 8, 12, 16}));
    struct Answer {
        int answer;
        bool fromSettings;
        bool reviewed;
        bool cloud;
    };
    // Rating and declining both mark the player as having reviewed and leave the 7 solves counted;
    // later and closing do neither and start the count again from 0. Answered returns true for the
    // first two alone, and not when they come from the settings.
    const Answer answers[] = {{RatingPrompt::s_rate, false, true, true},      {RatingPrompt::s_decline, false, true, true},
                              {RatingPrompt::s_rate, true, true, false},      {RatingPrompt::s_decline, true, true, false},
                              {RatingPrompt::s_closed, false, false, false}, {RatingPrompt::s_later, true, false, false}};
    for (const Answer& a : answers) {
        SCOPED_TRACE("answer " + std::to_string(a.answer) + (a.fromSettings ? " from the settings" : ""));
        MarketingSettings after;
        after.LevelsCompleted = 7;
        EXPECT_EQ(RatingPrompt::Answered(after, a.answer, a.fromSettings), a.cloud);
        EXPECT_EQ(after.HasReviewed, a.reviewed);
        EXPECT_EQ(after.LevelsCompleted, a.reviewed ? 7 : 0);
    }
}

TEST_F(MenuWithSaveTest, TheLevelSelectOffersTheRatingAfterTheTwelfthFirstSolveAndADeclineEndsIt) {
    // A reference to the live record, so the values set here are the ones the menu finds, and the
    // checks below see what it wrote back.
    MarketingSettings& m = Store().MarketingSettings;
    m.LevelsCompleted = 12;
    m.LastLevelSolved = true;
    menu->ShowLevelSelect();
    Frames(3);
    ASSERT_TRUE(DialogManager::Instance()->RatePanel->IsVisible());
    EXPECT_EQ(m.ViewedReviewReminder, 1);
    Click("RateNoButton");
    Frames(3);
    EXPECT_TRUE(m.HasReviewed);
    DialogManager::CloseDialog();
    // Coming back to the same screen must bring no prompt once the decline is recorded, so the
    // number of offers stays at 1.
    menu->ShowLevelSelect();
    Frames(3);
    EXPECT_FALSE(DialogManager::Instance()->IsShown());
    EXPECT_EQ(m.ViewedReviewReminder, 1);
}

TEST_F(MenuTest, ArrowsMoveTheFocusOverTheTilesAndOffARowsEndToTheNextPage) {
    UICanvas* canvas = UICanvas::FindAny("LevelPagePanel")->gameObject().GetComponentInParent<UICanvas>();
    canvas->SetScreenSize(1280, 720);
    menu->ShowLevelSelect();
    Frames(20);
    struct Step {
        int dx, dy;
        int page;
        int level;  // of the focused tile
    };
    // The grid is five columns wide here, so down from 1 goes to 1 + 5 = 6. Right from 4, the end
    // of the first row, enters page 1 at that row's first tile, 15, and down from there is 20.
    // Left from 20 returns to page 0 in the second row, at the last column: 5 + 4 = 9.
    const Step steps[] = {
        {1, 0, 0, 0},    // the first arrow only shows the focus, on the level chosen last
        {1, 0, 0, 1},    {0, 1, 0, 6},  {-1, 0, 0, 5},
        {-1, 0, 0, 5},   // nothing before the first page
        {0, -1, 0, 0},   {1, 0, 0, 1},  {1, 0, 0, 2}, {1, 0, 0, 3}, {1, 0, 0, 4},
        {1, 0, 1, 15},   // off the row's end: the next page, same row, first column
        {0, 1, 1, 20},   {-1, 0, 0, 9},  // and back, entering at the last column
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("to level " + std::to_string(s.level));
        Input::FeedNavigate(s.dx, s.dy);
        Settle();
        Frame();
        ASSERT_EQ(menu->CurrentPage(), s.page);
        const UIButton* focused = menu->Focus().Focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->Focused);
        const auto& tiles = menu->LevelPage()->LevelButtons->Tiles;
        // The focus holds only a button, so its tile is looked up by pointer on the page in view.
        // Finding none would mean the focus had stayed behind on another page.
        const auto tile = std::find_if(tiles.begin(), tiles.end(), [&](const LevelButton* t) { return t->Button == focused; });
        ASSERT_NE(tile, tiles.end());
        EXPECT_EQ((*tile)->Shown().level, s.level);
    }
    // Enter presses the focused tile; a press of the pointer hides the focus.
    int clicks = 0;
    UIButton* focused = menu->Focus().Focused();
    focused->ClickListeners.push_back([&clicks] { ++clicks; });
    Input::FeedSubmit();
    Frames(2);
    EXPECT_EQ(clicks, 1);
    Input::Feed({PointerEvent::Type::Down, 0, {5.0f, 5.0f}});
    Frame();
    Input::Feed({PointerEvent::Type::Up, 0, {5.0f, 5.0f}});
    Frame();
    EXPECT_EQ(menu->Focus().Focused(), nullptr);
    // Both sides must let go: the menu's focus and the flag on the button itself.
    EXPECT_FALSE(focused->Focused);
}

TEST_F(MenuWithSaveTest, TheDailyStreakCountsDaysWithoutAGapUpToTodayAndShowsOnTheDailyButton) {
    // Streaks are counted back from today, so the day is fixed before a row runs; otherwise the
    // expected counts would depend on when the test is run.
    ASSERT_TRUE(DateHelper::SetOverride("2027-03-10"));
    struct Case {
        std::vector<std::string> solved;
        int streak;
        int todayStars;
    };
    // A day not yet solved does not break the streak while it is still today: three days up to
    // yesterday count 3, and solving today makes 4. A missing day ends the count, which leaves 2
    // in the third row, and a lone solve two days ago counts 0.
    const Case cases[] = {
        {{"2027-03-07", "2027-03-08", "2027-03-09"}, 3, 0},
        {{"2027-03-07", "2027-03-08", "2027-03-09", "2027-03-10"}, 4, LevelCompletion::Solved},
        {{"2027-03-07", "2027-03-09", "2027-03-10"}, 2, LevelCompletion::Complete},
        {{"2027-03-08"}, 0, 0},
        {{"2027-03-10"}, 1, LevelCompletion::Solved | LevelCompletion::TimeSolved},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        Store().ChallengesSolved = {};
        for (const std::string& day : c.solved) {
            // Only today's entry takes the row's stars, because the star bar is compared with
            // today's result; earlier days just need to be solved.
            Store().ChallengesSolved[day] = day == "2027-03-10" ? c.todayStars : LevelCompletion::Solved;
        }
        EXPECT_EQ(MenuUIManager::GetDailyChallengeInARow(), c.streak);
        menu->ShowHomeScreen();
        Frames(2);
        EXPECT_EQ(menu->DailyChallengeInARowPanel->IsShown(), c.streak > 0);
        if (c.streak > 0) {
            EXPECT_EQ(menu->DailyChallengeInARow->Text(), TextHelper::Cat({"x", std::to_string(c.streak)}));
        }
        EXPECT_EQ(menu->DailyChallengeStarBar->SelectedMask(), c.todayStars);
    }
    DateHelper::SetOverride("");
}

TEST_F(MenuWithSaveTest, TheSandboxButtonCountsItsCollectablesStillToFindAndMarksThemAllFound) {
    auto* levels = scene.CreateObject("Levels")->AddComponent<LevelManager>();
    Frame();
    ASSERT_FALSE(levels->LevelList.SandboxLevelData.empty());
    const std::vector<std::string>& ids = levels->LevelList.SandboxLevelData[0].CollectableIds;
    // With a single collectable the row with one found would already be complete, against what the
    // table expects.
    ASSERT_GT(ids.size(), 1u);
    struct Case {
        size_t found;
        bool complete;
    };
    const Case cases[] = {{0, false}, {1, false}, {ids.size(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("found " + std::to_string(c.found));
        Store().CollectablesFound = {};
        for (size_t i = 0; i < c.found; ++i) {
            Store().CollectablesFound[ids[i]] = true;
        }
        menu->ShowHomeScreen();
        Frames(2);
        EXPECT_EQ(menu->SandboxProgressRemaining->IsShown(), !c.complete);
        EXPECT_EQ(menu->SandboxProgressComplete->IsShown(), c.complete);
        if (!c.complete) {
            // The button shows what is left, not what was found: with 3 ids and 1 found it would
            // read 2.
            EXPECT_EQ(menu->SandboxProgress->Text(), std::to_string(ids.size() - c.found));
        }
    }
}

}  // namespace qw
