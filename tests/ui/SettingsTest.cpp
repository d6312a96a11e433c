/*
 * Drives the menu through button clicks and Escape and checks both what shows on screen and what
 * the saved record holds; toggles and web links are also tested without a menu. The menu tests
 * share a fixture with a record of its own and run the game frame by frame, because a click takes
 * effect in a later frame and not inside the call. To see whether a change was kept, they tear the
 * store down and create it again before reading the record. Tests that loop over cases within one
 * menu session must bring the menu or the record back to a known state between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "InterfaceFixture.h"
#include "engine/DataReader.h"
#include "persist/DataStore.h"
#include "player/SavedRecord.h"
#include "ui/DialogManager.h"
#include "ui/LanguageScreen.h"
#include "ui/MenuUIManager.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsScreen.h"
#include "ui/ToggleButton.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"
#include "ui/WebLinks.h"

namespace qw {

namespace {

// The menu over a saved record of its own.
class SettingsTest : public InterfaceFixture {
protected:
    // GoogleTest calls SetUp after the constructor, so the flag is already set by then.
    SettingsTest() { withMenu = true; }

    ScreenType Current() const { return ScreenManager::Instance()->CurrentScreen(); }
    // Also serves buttons that open no screen, such as switches and dialog answers. The two frames
    // give the click time to be heard and acted on before the caller looks at the result.
    void Open(const std::string& button) {
        Click(button);
        Frames(2);
    }
    // Writes the record and reads it back from disk, as the next start would.
    static void Restart() {
        // Flush has to come before Shutdown, so that pending changes reach the disk before the
        // store goes away. The tests call record.store() again after this instead of holding a
        // reference across it.
        DataStore::Flush();
        DataStore::Shutdown();
        DataStore::Create();
    }

    // As a member it exists before SetUp runs and is destroyed only after TearDown, so it spans
    // the whole test.
    test::SavedRecord record;
};

}  // namespace

TEST(ToggleButtonTest, AClickFlipsOnlyWhenAskedAndTheLookFollowsTheState) {
    struct Case {
        bool toggleOnClick;
        bool start;
        bool after;
    };
    // The rows cover all four combinations: the state after the click differs from the start
    // exactly when toggleOnClick is true. In {false, true, true} the click leaves the toggle on,
    // yet the callback is still called once and receives true.
    const Case cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toggleOnClick " << c.toggleOnClick << " start " << c.start);
        Scene scene;
        Scene::SetActive(&scene);
        GameObject* object = scene.CreateObject("Canvas");
        object->AddComponent<UICanvas>();
        GameObject* buttonObject = scene.CreateObject("Button", object);
        auto* button = buttonObject->AddComponent<UIButton>();
        auto* off = scene.CreateObject("Off", buttonObject)->AddComponent<Widget>();
        auto* on = scene.CreateObject("On", buttonObject)->AddComponent<Widget>();
        auto* toggle = buttonObject->AddComponent<ToggleButton>();
        toggle->OffGraphic = off;
        toggle->OnObject = on;
        toggle->ToggleOnClick = c.toggleOnClick;
        int told = 0;
        // Starts as the opposite of the expected value, so the later check can pass only if the
        // callback really wrote to it.
        bool heard = !c.after;
        toggle->OnToggle = [&](bool state) {
            ++told;
            heard = state;
        };
        toggle->Bind(*button);
        // The callback is already in place here, so a count of zero afterwards shows that
        // SetToggle changes the graphics without calling OnToggle.
        toggle->SetToggle(c.start);
        EXPECT_EQ(told, 0) << "setting the state is not a click";
        EXPECT_EQ(on->IsShown(), c.start);
        EXPECT_EQ(off->IsShown(), !c.start);
        button->Click();
        EXPECT_EQ(told, 0) << "a click is heard at the next frame";
        // The first frame delivers the click. The second shows that it is not delivered twice,
        // since the count must still be 1 after both.
        scene.Frame(1.0f / 60.0f);
        scene.Frame(1.0f / 60.0f);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(heard, c.after);
        EXPECT_EQ(toggle->IsOn(), c.after);
        EXPECT_EQ(on->IsShown(), c.after);
        EXPECT_EQ(off->IsShown(), !c.after);
        // The scene is a local of this pass, so it is emptied while still active and then
        // withdrawn as the active scene; otherwise the global pointer would outlive it.
        scene.Clear();
        Scene::SetActive(nullptr);
    }
}

TEST_F(SettingsTest, MusicAndSoundSwitchesAreKeptAcrossARestart) {
    struct Case {
        const char* button;
        std::function<bool(const GameSettings&)> field;
    };
    // Each button is paired with a function that reads the field it switches, so both go through
    // the same steps.
    const Case cases[] = {{"MusicButton", [](const GameSettings& s) { return s.MusicOn; }},
                          {"SoundButton", [](const GameSettings& s) { return s.SoundOn; }}};
    Open("SettingsButton");
    ASSERT_EQ(Current(), ScreenType::Settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The steps below assume a switch that starts on: the first press turns it off and the
        // second turns it on again. If it started off, each later expectation would be reversed,
        // so the test stops here.
        ASSERT_TRUE(c.field(record.store().GameSettings));
        Open(c.button);
        EXPECT_FALSE(c.field(record.store().GameSettings));
        Restart();
        EXPECT_FALSE(c.field(record.store().GameSettings));
        // The screen shows what the record says when it opens again.
        SettingsScreen::Instance()->Show();
        // This widget is the graphic for the off state, so its visibility is the opposite of the
        // field: shown after the restart, hidden after the second press.
        const std::string name = std::string(c.button) == "MusicButton" ? "MusicOff" : "SoundOff";
        EXPECT_TRUE(Find(name)->IsShown());
        Open(c.button);
        EXPECT_TRUE(c.field(record.store().GameSettings));
        EXPECT_FALSE(Find(name)->IsShown());
    }
    // Switching one leaves the other alone.
    Open("MusicButton");
    // The loop left both switches on, so one press must make music false while sound stays true.
    EXPECT_FALSE(record.store().GameSettings.MusicOn);
    EXPECT_TRUE(record.store().GameSettings.SoundOn);
}

TEST_F(SettingsTest, BackGoesOneStepUpAndEscapeClosesADialogFirst) {
    struct Case {
        std::vector<const char*> path;  // buttons pressed from home
        const char* back;               // nullptr: the Escape key
        ScreenType before;
        ScreenType after;
    };
    // Button and Escape agree one level deep but differ two levels deep: from LanguageSelect the
    // back button leads to Settings, while Escape goes straight to Title.
    const Case cases[] = {
        {{"SettingsButton"}, "SettingsBackButton", ScreenType::Settings, ScreenType::Title},
        {{"SettingsButton", "LanguageButton"}, "LanguageBackButton", ScreenType::LanguageSelect, ScreenType::Settings},
        {{"SettingsButton"}, nullptr, ScreenType::Settings, ScreenType::Title},
        {{"SettingsButton", "LanguageButton"}, nullptr, ScreenType::LanguageSelect, ScreenType::Title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.back() << " then " << (c.back != nullptr ? c.back : "Escape"));
        for (const char* button : c.path) {
            Open(button);
        }
        ASSERT_EQ(Current(), c.before);
        if (c.back != nullptr) {
            Open(c.back);
        } else {
            // Escape has no button to click, so the press is fed to the input directly and the
            // frames after it let the menu react.
            Input::FeedBack();
            Frames(2);
        }
        EXPECT_EQ(Current(), c.after);
        // Each path is written from home, so the menu returns there and gets twenty frames before
        // the next case presses its first button.
        MenuUIManager::Instance()->ShowHomeScreen();
        Frames(20);
    }
    // A notice open over the settings: Escape closes only the notice.
    Open("SettingsButton");
    Open("CreditsButton");
    // Without an open dialog, Escape would leave the settings for Title, as the third case shows,
    // so the notice must be up before the key is pressed.
    ASSERT_TRUE(DialogManager::Instance()->IsShown());
    Input::FeedBack();
    Frames(2);
    EXPECT_FALSE(DialogManager::Instance()->IsShown());
    EXPECT_EQ(Current(), ScreenType::Settings);
}

TEST_F(SettingsTest, ResetClearsProgressOnlyOnYes) {
    struct Case {
        const char* answer;
        bool kept;
    };
    // YesNoButton2 declines and YesNoButton1 agrees.
    const Case cases[] = {{"YesNoButton2", true}, {"YesNoButton1", false}};
    Open("SettingsButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Progress is written anew in each pass, so neither case depends on the other. Both values
        // are nonzero, which makes a reset visible: LastSelected goes from 3 to 0.
        record.store().LevelsSolved["3"] = 7;
        record.store().LastSelected = 3;
        // Puts the progress on disk before the question is asked. If a reset did not reach the
        // disk, the restart below would bring level 3 back.
        DataStore::Save();
        Open("ResetButton");
        ASSERT_TRUE(DialogManager::Instance()->IsShown());
        EXPECT_EQ(Find<UIText>("YesNoBodyText")->Text(), TextLibrary::Get(StringId::S_RESETDATA_QUESTION));
        Open(c.answer);
        Frames(2);
        EXPECT_EQ(record.store().LevelsSolved.ContainsKey("3"), c.kept);
        Restart();
        EXPECT_EQ(record.store().LevelsSolved.ContainsKey("3"), c.kept) << "what the answer did is on disk";
        EXPECT_EQ(record.store().LastSelected, c.kept ? 3 : 0);
    }
}

TEST_F(SettingsTest, TheCreditsNameEveryLibraryAndFontWithItsLicence) {
    // The names are searched for in the full text from the static function; the dialog further
    // down is checked only for being open and for its title.
    const std::string credits = SettingsScreen::CreditsText();
    for (const char* part : {"SDL2_ttf", "SDL2_mixer", "Box2D", "Clipper", "GLU", "FriBidi", "HarfBuzz", "pugixml",
                             "nlohmann", "liblzf", "libpng", "Noto Sans", "WenQuanYi", "DejaVu", "Nazli", "licence"}) {
        EXPECT_NE(credits.find(part), std::string::npos) << part;
    }
    Open("SettingsButton");
    Open("CreditsButton");
    ASSERT_TRUE(DialogManager::Instance()->IsShown());
    EXPECT_EQ(Find<UIText>("NoticeTitleText")->Text(), TextLibrary::Get(StringId::S_CREDITS));
}

TEST(WebLinksTest, OnlyPlainMailboxesAndHttpsPagesAreAccepted) {
    struct Case {
        const char* address;
        const char* url;
        bool accepted;
    };
    // The first two rows are accepted, with dots, a plus sign and hyphens in the mailbox and an
    // underscore and tilde in the path. Each later row spoils either the address or the page and
    // keeps the other valid, so the exception has one cause.
    const Case cases[] = {
        {"feedback@quillowa.example.org", "https://quillowa.example.org/", true},
        {"first.last+tag@mail-host.example.com", "https://example.com/a/b_c~d.html", true},
        {"feedback@quillowa.example.org?cc=someone@else.org", "https://quillowa.example.org/", false},
        {"feedback", "https://quillowa.example.org/", false},
        {"a@b@example.org", "https://quillowa.example.org/", false},
        {"feedback@host", "https://quillowa.example.org/", false},
        {"feedback@quillowa.example.org", "http://quillowa.example.org/", false},
        {"feedback@quillowa.example.org", "file:///etc/passwd", false},
        {"feedback@quillowa.example.org", "https://quillowa.example.org/?q=$(reboot)", false},
        {"feedback@quillowa.example.org", "https://quillowa.example.org/ x", false},
        {"feedback@quillowa.example.org", "https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.address << " " << c.url);
        // The extra braces around the page make Pages an array with one object in it. Without them
        // nlohmann would turn the two pairs into a plain object.
        const nlohmann::json data = {{"SupportAddress", c.address}, {"Pages", {{{"Name", "Website"}, {"Url", c.url}}}}};
        DataReader reader(data, "links.json");
        if (c.accepted) {
            EXPECT_EQ(WebLinks::FromData(reader).Page("Website"), c.url);
        } else {
            // One bad entry makes the whole read fail with DataError; it is not dropped quietly.
            EXPECT_THROW(WebLinks::FromData(reader), DataError);
        }
    }
}

TEST(WebLinksTest, TheFeedbackMailEscapesItsSubjectAndBody) {
    // Letters, digits and the marks - _ . ~ stay as they are, while the other bytes here become a
    // percent sign and two hex digits. Escaping works on UTF-8 bytes, so one accented e gives two
    // escapes, %C3%A9.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Quillowa Feedback / Bug", "Quillowa%20Feedback%20%2F%20Bug"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"plain-text_1.0~", "plain-text_1.0~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebLinks::Escape(c.text), c.escaped);
    }
    WebLinks links;
    links.SupportAddress = "feedback@quillowa.example.org";
    // The mailbox is left unescaped, while subject and body are escaped. The bare ?, & and = that
    // remain are therefore the ones that separate the fields.
    EXPECT_EQ(links.FeedbackMail(),
              "mailto:feedback@quillowa.example.org?subject=Quillowa%20Feedback%20%2F%20Bug&body=%2A%20Please%20send%20"
              "screenshots%20of%20bugs%20if%20possible.%20Thank%20you%20very%20much.%20%2A");
    EXPECT_EQ(WebLinks{}.FeedbackMail(), "") << "no mailbox, no mail";
    EXPECT_FALSE(WebLinks::Current().SupportAddress.empty()) << "the shipped settings are read";
}

}  // namespace qw

namespace qw {

TEST_F(SettingsTest, AChosenLanguageChangesTheTextsAtOnceAndIsKeptForTheNextStart) {
    const std::map<std::string, std::string> names = LanguageScreen::OwnNames();
    // Each pass picks a language other than the one before, and the step from Farsi to Japanese
    // also turns the direction back to left to right. English comes last, so the loop ends in it.
    const std::string languages[] = {"Farsi", "Japanese", "German", "English"};
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        Open("SettingsButton");
        Open("LanguageButton");
        ASSERT_EQ(Current(), ScreenType::LanguageSelect);
        // Each button shows the language's name for itself, whatever language is in force. The
        // label holds text in visual order, so the expected name goes through Display with the
        // direction of its own language, not the current one.
        auto* label = Find<UIButton>("Language" + language)->Find<UIText>("LanguageName");
        EXPECT_EQ(label->Text(), TextLibrary::Display(names.at(language), TextLibrary::IsRightToLeft(language)));
        // A plain Click and one Frame replace Open here, because screen, title and direction must
        // all have changed after a single frame. The record is read two frames later.
        Click("Language" + language);
        Frame();
        EXPECT_EQ(Current(), ScreenType::Settings);
        EXPECT_EQ(TextLibrary::CurrentLanguage(), language);
        EXPECT_EQ(Find<UIText>("SettingsTitle")->Text(), TextLibrary::Get(StringId::S_SETTINGS_TITLE));
        EXPECT_EQ(Widget::s_rightToLeft, TextLibrary::IsRightToLeft(language));
        Frames(2);
        EXPECT_EQ(record.store().GameSettings.Language, language);
        Restart();
        EXPECT_EQ(record.store().GameSettings.Language, language) << "kept on disk";
        MenuUIManager::Instance()->ShowHomeScreen();
        Frames(20);
    }
    // A name in a left-to-right script that wraps reads top down in a right-to-left language too.
    TextLibrary::LoadLanguage("Farsi");
    Frames(2);
    Open("SettingsButton");
    Open("LanguageButton");
    Frames(2);
    const auto* indonesian = Find<UIButton>("LanguageIndonesian")->Find<UIText>("LanguageName");
    // The check below means something only if the name takes more than one line, since a single
    // line cannot show whether wrapped lines are in the right order.
    ASSERT_NE(indonesian->FittedText().find('\n'), std::string::npos) << "the name no longer wraps: " << indonesian->FittedText();
    EXPECT_TRUE(indonesian->FittedText().starts_with("Bahasa")) << indonesian->FittedText();
    // The last loop expects the mark on English, so the language is put back before the screen is
    // opened again.
    TextLibrary::LoadLanguage("English");
    MenuUIManager::Instance()->ShowHomeScreen();
    Frames(20);
    // Every language the game has texts for has its button, with the one in force marked.
    Open("SettingsButton");
    Open("LanguageButton");
    for (const std::string& language : TextLibrary::ChoosableLanguages()) {
        const auto* button = Find<UIButton>("Language" + language);
        ASSERT_NE(button, nullptr) << language;
        // The mark must be shown on English and hidden on the other buttons, which also catches
        // one left behind on Farsi.
        EXPECT_EQ(button->Find<Widget>("LanguageCurrent")->IsShown(), language == "English") << language;
    }
}

}  // namespace qw
