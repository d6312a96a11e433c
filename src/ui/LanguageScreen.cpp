/*
 * Shows a tile for each choosable language and switches the game to the one pressed. Build loads
 * the screen, enters it in the ScreenManager and calls Bind, which makes the tiles; Show marks the
 * current one; Choose loads the language, returns to the settings screen and stores the choice.
 * Tiles are told apart by their object name, which Bind sets and Show compares.
 */
#include "ui/LanguageScreen.h"

#include "engine/DataReader.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "persist/DataStore.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsScreen.h"
#include "ui/TextLibrary.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIGrid.h"
#include "ui/UIText.h"
#include "ui/Widget.h"

namespace qw {

const UILayout::Actions& LanguageScreen::Actions() {
    static const UILayout::Actions actions = {
        {"LanguageBackClicked",
         [] {
             if (LanguageScreen* screen = Instance()) {
                 screen->BackClicked();
             }
         }},
    };
    return actions;
}

void LanguageScreen::Build(GameObject& root, ScreenManager& screens) {
    Widget* screen = UILayout::Load("languages", root, Actions());
    if (screen == nullptr) {
        return;
    }
    screen->Hide(false);
    screens.Screens.push_back({screen, ScreenType::LanguageSelect});
    screen->gameObject().AddComponent<LanguageScreen>()->Bind(*screen);
}

std::map<std::string, std::string> LanguageScreen::OwnNames() {
    const nlohmann::json data = DataReader::LoadResource(s_namesFile);
    DataReader reader(data, s_namesFile);
    DataReader names = reader.Object("Names", true);
    std::map<std::string, std::string> out;
    for (const std::string& language : TextLibrary::ChoosableLanguages()) {
        names.Read(language.c_str(), out[language], true);
    }
    names.Finish();
    reader.Finish();
    return out;
}

void LanguageScreen::Bind(Widget& screen) {
    Widget* grid = screen.Find("LanguageButtons");
    if (grid == nullptr) {
        Logger::LogError("Language screen: no LanguageButtons");
        return;
    }
    auto* cells = grid->gameObject().AddComponent<UIGrid>();
    cells->Columns = 6;
    cells->PortraitColumns = 3;
    std::map<std::string, std::string> names;
    try {
        // If this throws a DataError, the map stays empty and the tiles fall back to the plain
        // language strings, so a choice can still be made.
        names = OwnNames();
    } catch (const DataError& e) {
        Logger::LogError(e.what());
    }
    for (const std::string& language : TextLibrary::ChoosableLanguages()) {
        Widget* tile = UILayout::Load("languagebutton", grid->gameObject(), {});
        auto* button = dynamic_cast<UIButton*>(tile);
        if (button == nullptr) {
            // Each tile comes from the same layout, so once one fails to load as a button the rest
            // are not tried.
            return;
        }
        // Show rebuilds this same string to find the current tile, so the two must change
        // together: for a language "de" it is "Languagede".
        button->gameObject().SetName("Language" + language);
        // The language is copied into the handler, as the press comes after this loop has ended.
        button->OnClick = [language] {
            if (LanguageScreen* screen = Instance()) {
                screen->Choose(language);
            }
        };
        if (auto* label = button->Find<UIText>("LanguageName")) {
            const auto own = names.find(language);
            label->SetText(TextLibrary::Display(own != names.end() ? own->second : language,
                                                TextLibrary::IsRightToLeft(language)));
        }
        Buttons.push_back(button);
    }
}

void LanguageScreen::Show() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowPanel(ScreenType::LanguageSelect);
    }
    // The language in force is marked.
    for (UIButton* button : Buttons) {
        if (Widget* mark = button->Find<Widget>("LanguageCurrent")) {
            mark->SetShown(button->name() == "Language" + TextLibrary::CurrentLanguage(), false);
        }
    }
}

void LanguageScreen::Choose(const std::string& language) {
    // Loaded before the settings are shown, so that screen opens with the new language in force.
    TextLibrary::LoadLanguage(language);
    if (SettingsScreen* settings = SettingsScreen::Instance()) {
        settings->Show();
    }
    UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>();
    // Owns a copy of the language because the canvas may run it after Choose has returned. Without
    // a canvas the choice is stored at once.
    auto keep = [language] {
        if (DataStore* store = DataStore::Instance()) {
            store->GameSettings.Language = language;
            DataStore::Save();
        }
    };
    if (canvas != nullptr) {
        canvas->Defer(keep);
    } else {
        keep();
    }
}

void LanguageScreen::BackClicked() {
    if (SettingsScreen* settings = SettingsScreen::Instance()) {
        settings->Show();
    }
}

}  // namespace qw
