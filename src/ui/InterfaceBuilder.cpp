/*
 * Assembles the interface as one object tree under a canvas: each screen layout is loaded with a
 * table that ties action names to operations, hidden, and entered in the ScreenManager with its
 * screen type. Managers that look up widgets by name are added afterwards, so the layouts must be
 * in the tree first. Build does the in-game part and the dialogs, then calls BuildMenu on the same
 * root if a menu is wanted. A layout that fails to load is skipped and building goes on.
 */
#include "ui/InterfaceBuilder.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "level/LevelManager.h"
#include "ui/AppearanceScreen.h"
#include "ui/CountdownController.h"
#include "ui/DialogManager.h"
#include "ui/GameUIManager.h"
#include "ui/LanguageScreen.h"
#include "ui/LevelButtonGrid.h"
#include "ui/LevelSelectorPage.h"
#include "ui/LockedButton.h"
#include "ui/MenuSettings.h"
#include "ui/MenuUIManager.h"
#include "ui/ModifierPanel.h"
#include "ui/PageSelectBar.h"
#include "ui/ScoreUIController.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsScreen.h"
#include "ui/SolvedUIManager.h"
#include "ui/SwipePanel.h"
#include "ui/StarBar.h"
#include "ui/UICanvas.h"
#include "ui/UIImage.h"
#include "ui/UILayout.h"
#include "ui/UIText.h"

namespace qw {

namespace {

// An operation of the in-game interface, for a button.
std::function<void()> Operation(void (GameUIManager::*operation)()) {
    // The instance is looked up at each press, not here, because the layouts and their buttons are
    // made before Build adds the GameUIManager. A press without one does nothing.
    return [operation] {
        if (GameUIManager* ui = GameUIManager::Instance()) {
            (ui->*operation)();
        }
    };
}

// The keys are the action names the layouts use, so renaming one here means renaming it in the
// layouts too. The table is built once and shared by the in-game layouts.
const UILayout::Actions& GameActions() {
    static const UILayout::Actions actions = {
        {"PauseClicked", Operation(&GameUIManager::PauseClicked)},
        {"ResumeGameClicked", Operation(&GameUIManager::ResumeGameClicked)},
        {"RetryClicked", Operation(&GameUIManager::RetryClicked)},
        {"RestartClicked", Operation(&GameUIManager::RestartClicked)},
        {"MenuClicked", Operation(&GameUIManager::MenuClicked)},
        {"NextClicked", Operation(&GameUIManager::NextClicked)},
        {"QuitClicked", Operation(&GameUIManager::QuitClicked)},
        {"ZoomOnGoalClicked", Operation(&GameUIManager::ZoomOnGoalClicked)},
        {"MapClicked", Operation(&GameUIManager::MapClicked)},
        {"PenClicked", Operation(&GameUIManager::PenClicked)},
        {"HintClicked", Operation(&GameUIManager::HintClicked)},
        {"HintCloseClicked", Operation(&GameUIManager::HintCloseClicked)},
        {"BackClicked", Operation(&GameUIManager::BackClicked)},
        {"ShareClicked", Operation(&GameUIManager::ShareClicked)},
        {"SkipCheckpointClicked",
         [] {
             // Goes straight to the level manager, past the in-game interface, and does nothing
             // while no manager exists.
             if (LevelManager* levels = LevelManager::Instance()) {
                 levels->SkipLevelSection();
             }
         }},
    };
    return actions;
}

// An operation of the menu, for a button.
std::function<void()> MenuOperation(void (MenuUIManager::*operation)()) {
    // Looks the menu up when pressed, as BuildMenu loads the buttons first and adds MenuUIManager
    // at its end.
    return [operation] {
        if (MenuUIManager* menu = MenuUIManager::Instance()) {
            (menu->*operation)();
        }
    };
}

const UILayout::Actions& MenuActions() {
    static const UILayout::Actions actions = {
        {"PlayClicked", MenuOperation(&MenuUIManager::PlayClicked)},
        {"DailyClicked", MenuOperation(&MenuUIManager::PlayDailyChallenge)},
        {"SandboxClicked", MenuOperation(&MenuUIManager::PlaySandbox)},
        {"ButtonHomeClicked", MenuOperation(&MenuUIManager::ButtonHomeClicked)},
        {"NextPageClicked", MenuOperation(&MenuUIManager::NextPageClicked)},
        {"PreviousPageClicked", MenuOperation(&MenuUIManager::PreviousPageClicked)},
        {"ComingSoonClicked", MenuOperation(&MenuUIManager::ComingSoonClicked)},
        {"ExitClicked", MenuOperation(&MenuUIManager::ExitClicked)},
        {"AppearanceClicked",
         [] {
             if (AppearanceScreen* appearance = AppearanceScreen::Instance()) {
                 appearance->Show();
             }
         }},
        {"SettingsClicked",
         [] {
             if (SettingsScreen* settings = SettingsScreen::Instance()) {
                 settings->Show();
             }
         }},
    };
    return actions;
}

UICanvas* MakeCanvas(Scene& scene, const char* name, int sortingBase, int width, int height) {
    GameObject* object = scene.CreateObject(name);
    auto* canvas = object->AddComponent<UICanvas>();
    // SortingBase decides which canvas lies on top: Build gives the interface 2000 and the dialogs
    // 3000, so dialogs cover it.
    canvas->SortingBase = sortingBase;
    canvas->SetScreenSize(width, height);
    return canvas;
}

// Returns the first match found, so a name searched from the root must be unique across the
// in-game and menu layouts. T filters too: a widget with the right name but another type is passed
// over, and with no other match the result is null.
template <class T>
T* Named(const GameObject& root, const std::string& name) {
    for (T* w : root.GetComponentsInChildren<T>()) {
        if (w->name() == name) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace

void InterfaceBuilder::BuildMenu(GameObject& root, ScreenManager& screens) {
    const std::pair<const char*, ScreenType> layouts[] = {{"home", ScreenType::Title}, {"levelselect", ScreenType::LevelSelect}};
    for (const auto& [file, type] : layouts) {
        if (Widget* screen = UILayout::Load(file, root, MenuActions())) {
            // Screens start hidden and are entered only if loaded, so no null widget gets into the
            // list from here.
            screen->Hide(false);
            screens.Screens.push_back({screen, type});
        }
    }
    SettingsScreen::Build(root, screens);
    LanguageScreen::Build(root, screens);
    AppearanceScreen::Build(root, screens);
    const MenuSettings& settings = MenuSettings::Default();
    if (Widget* carousel = Named<Widget>(root, "LevelPagePanel")) {
        auto* swipe = carousel->gameObject().AddComponent<SwipePanel>();
        swipe->SwipeCurve = settings.SwipeCurve;
        // The page maker keeps a reference to the settings, not a copy, so they must outlive each
        // call of it. A null page is handed back as it is, before anything is attached to it.
        swipe->Build([&settings](GameObject& parent) {
            Widget* page = UILayout::Load(settings.PageTemplate, parent, MenuActions());
            if (page == nullptr) {
                return page;
            }
            auto* selector = page->gameObject().AddComponent<LevelSelectorPage>();
            if (Widget* comingSoon = Named<Widget>(page->gameObject(), "ComingSoon")) {
                // Shown by the page, not by the collectables: it never unlocks.
                selector->ComingSoon = comingSoon->gameObject().AddComponent<LockedButton>();
                selector->ComingSoon->LockObject = Named<Widget>(comingSoon->gameObject(), "ComingSoonButton");
                selector->ComingSoon->CheckForUnlockOnUpdate = false;
            }
            if (Widget* grid = Named<Widget>(page->gameObject(), "LevelButtons")) {
                selector->LevelButtons = grid->gameObject().AddComponent<LevelButtonGrid>();
                selector->LevelButtons->Build({});
            }
            return page;
        });
        if (Widget* bar = Named<Widget>(root, "PageBar")) {
            swipe->PageBar = bar->gameObject().AddComponent<PageSelectBar>();
            swipe->PageBar->Bind(*bar);
            // The number of panels is taken from the bar, so the carousel and its bar agree;
            // without a bar PanelCount is left as it was.
            swipe->PanelCount = swipe->PageBar->Count();
        }
    }
    if (Widget* row = Named<Widget>(root, "DailyChallengeStarBar")) {
        auto* stars = row->gameObject().AddComponent<StarBar>();
        stars->ImageList = row->gameObject().GetComponentsInChildren<UIImage>();
    }
    // Over the menu screens, so its panel covers them.
    ModifierPanel::Build(root);
    // Comes last, when the menu's screens, carousel and daily stars are already in the tree for
    // Bind.
    root.AddComponent<MenuUIManager>()->Bind();
}

void InterfaceBuilder::Build(Scene& scene, int width, int height, bool withMenu) {
    UICanvas* canvas = MakeCanvas(scene, "Interface", 2000, width, height);
    GameObject& root = canvas->gameObject();
    // Made before the layouts load, since each screen that loads is entered in its list.
    auto* screens = root.AddComponent<ScreenManager>();
    const std::pair<const char*, ScreenType> layouts[] = {{"gameplay", ScreenType::Gameplay},
                                                          {"pause", ScreenType::Pause},
                                                          {"hint", ScreenType::Hint},
                                                          {"results", ScreenType::GameComplete},
                                                          {"failed", ScreenType::DailyChallengeFailed}};
    for (const auto& [file, type] : layouts) {
        if (Widget* screen = UILayout::Load(file, root, GameActions())) {
            screen->Hide(false);
            screens->Screens.push_back({screen, type});
        }
    }

    if (Widget* row = Named<Widget>(root, "LevelStars")) {
        auto* stars = row->gameObject().AddComponent<StarBar>();
        stars->ImageList = row->gameObject().GetComponentsInChildren<UIImage>();
    }
    if (Widget* results = Named<Widget>(root, "GameCompletePanel")) {
        results->gameObject().AddComponent<SolvedUIManager>()->Bind(*results);
    }
    auto* countdown = root.AddComponent<CountdownController>();
    countdown->Text = Named<UIText>(root, "CountdownText");
    auto* score = root.AddComponent<ScoreUIController>();
    score->Group = Named<Widget>(root, "ScoreGroup");
    score->ScoreText = Named<UIText>(root, "ScoreText");
    score->CrossOut = Named<Widget>(root, "ScoreCrossOut");
    // The lookups above may give null; only the group is used here, so it alone needs the check
    // before being hidden.
    if (score->Group != nullptr) {
        score->Group->Hide(false);
    }

    UICanvas* dialogCanvas = MakeCanvas(scene, "Dialogs", 3000, width, height);
    // The dialog layout gets an empty action table, so its buttons are not tied to operations
    // here. The manager is closed once bound, so the game starts without an open dialog.
    if (Widget* layout = UILayout::Load("dialogs", dialogCanvas->gameObject(), {})) {
        auto* dialogs = layout->gameObject().AddComponent<DialogManager>();
        dialogs->Bind();
        dialogs->CloseDialog();
    }

    // Bind finds its widgets by name under the root, so it must follow the layouts and, as the
    // menu isn't loaded yet, meets the in-game names alone.
    auto* ui = root.AddComponent<GameUIManager>();
    ui->Bind();
    // Started straight into play, the in-game interface is the one the game
    // flow talks to; the menu makes itself active when it starts.
    ui->SetActiveUI();
    if (withMenu) {
        BuildMenu(root, *screens);
    }
}

}  // namespace qw
