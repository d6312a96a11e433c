/*
 * Drives the appearance screen and the modifier panel through the menu by clicking named buttons
 * and running frames, then looks at the saved record, the preview and the marks on the buttons.
 * The fixture adds the data and modifier managers that the menu works with. To prove that a look
 * is on disk, the tests flush the data store, shut it down and create it again, in that order. The
 * last test needs no menu and goes through the icon and description of each modifier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "flow/DataManager.h"
#include "persist/DataStore.h"
#include "player/ModManager.h"
#include "player/SavedRecord.h"
#include "ui/AppearanceScreen.h"
#include "ui/CharacterPreview.h"
#include "ui/ModButton.h"
#include "ui/ModIcons.h"
#include "ui/ModifierPanel.h"
#include "ui/MenuUIManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIArt.h"
#include "ui/UIImage.h"

namespace qw {

namespace {

// The menu with the game's data and modifiers over a saved record of its own.
class AppearanceScreenTest : public InterfaceFixture {
protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already set by then.
    AppearanceScreenTest() { withMenu = true; }
    // Both pointers stay null until this runs. The components belong to the managers object, not
    // to the fixture.
    void AddManagers(GameObject& managers) override {
        data = managers.AddComponent<DataManager>();
        mods = managers.AddComponent<ModManager>();
    }

    ScreenType Current() const { return ScreenManager::Instance()->CurrentScreen(); }
    // The frames after the click let the interface act on it before the caller looks at the
    // result.
    void Open(const std::string& button) {
        Click(button);
        Frames(2);
    }
    const PlayerAppearance& Look() const { return record.store().PlayerAppearance; }

    test::SavedRecord record;
    DataManager* data = nullptr;
    ModManager* mods = nullptr;
};

}  // namespace

TEST_F(AppearanceScreenTest, EachChoiceIsWornByThePreviewMarkedAndKeptAcrossARestart) {
    AppearanceScreen* screen = AppearanceScreen::Instance();
    ASSERT_NE(screen, nullptr);
    // The cases below index these lists directly, up to BodyColors[2] and HatColors[1], so shorter
    // lists have to stop the test here.
    ASSERT_GE(screen->BodyColors.size(), 3u);
    ASSERT_GE(screen->HatColors.size(), 2u);
    const PlayerFaceData& faces = data->PlayerFaceData();
    struct Case {
        const char* sample;
        std::vector<const char*> rowmates;  // samples of the same row, not marked after the choice
        std::function<bool(const PlayerAppearance&)> worn;
    };
    // The order matters, as each case starts from the look the previous ones left. Hat2 is on when
    // HatColor2 is chosen, Glasses0 takes off Glasses1, and Hat0 takes off Hat2. Colour samples
    // count from one, so BodyColor3 is BodyColors[2], while number 0 of the hats and glasses means
    // wearing none.
    const Case cases[] = {
        {"BodyColor3", {"BodyColor1", "BodyColor2"}, [&](const PlayerAppearance& a) { return a.PlayerColor == screen->BodyColors[2]; }},
        {"Hat2", {"Hat0", "Hat1", "Hat3"}, [&](const PlayerAppearance& a) { return a.HasHat && a.HatSpriteName == faces.PlayerHat2; }},
        {"HatColor2", {"HatColor1"}, [&](const PlayerAppearance& a) { return a.HatColor == screen->HatColors[1]; }},
        {"Glasses1", {"Glasses0", "Glasses2"},
         [&](const PlayerAppearance& a) { return a.HasDecoration && a.DecorationSpriteName == faces.PlayerDecoration1; }},
        {"Glasses0", {"Glasses1"}, [](const PlayerAppearance& a) { return !a.HasDecoration; }},
        {"Hat0", {"Hat2"}, [](const PlayerAppearance& a) { return !a.HasHat; }},
    };
    Open("AppearanceButton");
    ASSERT_EQ(Current(), ScreenType::Store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        Open(c.sample);
        EXPECT_TRUE(c.worn(Look()));
        EXPECT_EQ(screen->SamplePlayerImage->Appearance, Look()) << "the preview follows at once";
        EXPECT_TRUE(Find(c.sample)->Find("SampleSelected")->IsShown());
        for (const char* other : c.rowmates) {
            EXPECT_FALSE(Find(other)->Find("SampleSelected")->IsShown()) << other;
        }
        // A copy, so the comparison after the restart does not depend on the store that was shut
        // down.
        const PlayerAppearance chosen = Look();
        DataStore::Flush();
        // Without the shutdown the next look could come from memory and would prove nothing about
        // the disk. The screen stays open meanwhile, so the next case must save into the newly
        // created store.
        DataStore::Shutdown();
        DataStore::Create();
        EXPECT_EQ(Look(), chosen) << "kept on disk";
    }
    // A choice only changes its own part: the body colour of the first case is still worn.
    EXPECT_EQ(Look().PlayerColor, screen->BodyColors[2]);
}

TEST_F(AppearanceScreenTest, TheHomeButtonLeavesForHomeWithTheLookSaved) {
    Open("AppearanceButton");
    Open("HatColor2");
    Open("StoreHomeButton");
    EXPECT_EQ(Current(), ScreenType::Title);
    // The restart comes after the screen was left, so leaving must not lose or undo the choice.
    DataStore::Flush();
    DataStore::Shutdown();
    DataStore::Create();
    EXPECT_EQ(Look().HatColor, AppearanceScreen::Instance()->HatColors[1]);
    // Escape from the screen goes home too, the look already kept.
    Open("AppearanceButton");
    Input::FeedBack();
    Frames(2);
    EXPECT_EQ(Current(), ScreenType::Title);
}

TEST_F(AppearanceScreenTest, TheModifierPanelIsOfferedOnlyWhenAskedAndSwitchesAtMostTwo) {
    ModifierPanel* panel = ModifierPanel::Instance();
    ASSERT_NE(panel, nullptr);
    // The wait is as long as the one after the offer below, so the button is not missing merely
    // because the test looked too early.
    Frames(20);
    EXPECT_EQ(UICanvas::FindVisible("ModsButton"), nullptr) << "a release offers no modifiers";
    data->OfferModPanel();
    Frames(20);
    Open("ModsButton");
    ASSERT_TRUE(panel->IsOpen());
    struct Step {
        const char* button;
        std::vector<ModType> active;  // newest first
    };
    // Switching on a third modifier drops the oldest: with ZeroGravity and TrianglePlayer active,
    // DoubleJump pushes out TrianglePlayer. Clicking ZeroGravity again switches it off and leaves
    // DoubleJump alone.
    const Step steps[] = {
        {"ModTrianglePlayer", {ModType::TrianglePlayer}},
        {"ModZeroGravity", {ModType::ZeroGravity, ModType::TrianglePlayer}},
        {"ModDoubleJump", {ModType::DoubleJump, ModType::ZeroGravity}},
        {"ModZeroGravity", {ModType::DoubleJump}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        Open(step.button);
        EXPECT_EQ(mods->ActiveMods(), step.active);
        // Every button is checked, not just the one clicked, because a modifier that was pushed
        // out must lose its mark and fade as well.
        for (const ModButton* button : panel->Buttons) {
            const bool on = mods->IsActive(button->Mod);
            EXPECT_EQ(button->ActiveMark->IsShown(), on) << ModTypeName(button->Mod);
            EXPECT_FLOAT_EQ(button->ModIcon->color().a, on ? 1.0f : ModButton::s_offAlpha) << ModTypeName(button->Mod);
        }
    }
    // Escape closes the panel and stays home; leaving home closes it too.
    Input::FeedBack();
    Frames(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Current(), ScreenType::Title);
    Open("ModsButton");
    // Home is left through the manager, with no click on the panel, so the panel has to close as a
    // result of the screen change.
    MenuUIManager::Instance()->ShowLevelSelect();
    Frames(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(UICanvas::FindVisible("ModsButton"), nullptr);
}

TEST(ModButtonTest, EveryModifierHasItsOwnIconAndDescription) {
    std::vector<StringId> keys;
    // The loop leaves out the value 0 and relies on the modifiers being numbered without gaps up
    // to the count.
    for (int n = 1; n < kModTypeCount; ++n) {
        const auto mod = static_cast<ModType>(n);
        SCOPED_TRACE(ModTypeName(mod));
        EXPECT_TRUE(UIArt::HasIcon(ModIcons::IconName(mod)));
        const StringId key = ModButton::DescriptionKey(mod);
        // This has to stop the test on null, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(StringIdName(key), nullptr);
        EXPECT_TRUE(std::string(StringIdName(key)).starts_with("S_MOD_"));
        // Only the keys of earlier modifiers are in the list, so a shared key is reported at the
        // second modifier using it.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0);
        keys.push_back(key);
    }
    // Distinct keys could still be swapped between modifiers, so these pairs pin some of them
    // down.
    const std::pair<ModType, StringId> named[] = {{ModType::TrajectoryPowerIncrease_10, StringId::S_MOD_POWER},
                                                  {ModType::ZeroGravity, StringId::S_MOD_ZEROGRAVITY},
                                                  {ModType::SlowTargetting, StringId::S_MOD_SLOWAIM},
                                                  {ModType::ReverseGravity, StringId::S_MOD_REVERSEGRAVITY}};
    for (const auto& [mod, key] : named) {
        EXPECT_EQ(ModButton::DescriptionKey(mod), key) << ModTypeName(mod);
    }
    // The lookup must also be able to say no, or the icon check in the loop would mean nothing.
    EXPECT_FALSE(UIArt::HasIcon("mod_None"));
    EXPECT_FALSE(UIArt::HasIcon("mod_Unknown"));
}

}  // namespace qw
