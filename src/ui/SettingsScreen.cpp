/*
 * Connects the settings layout to the saved settings and to the dialogs, links and menu around it.
 * Build loads the layout, registers it with the screen manager and binds the two switches. Show
 * brings the screen up and copies the stored values into them, and each toggle writes its value
 * back and saves. The other buttons arrive through the action table, each looking up the manager
 * it needs at the time of the press.
 */
#include "ui/SettingsScreen.h"

#include "engine/DataReader.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "flow/AnalyticsManager.h"
#include "persist/DataStore.h"
#include "ui/DialogManager.h"
#include "ui/LanguageScreen.h"
#include "ui/LinkOpener.h"
#include "ui/MenuUIManager.h"
#include "ui/ScreenManager.h"
#include "ui/TextLibrary.h"
#include "ui/ToggleButton.h"
#include "ui/UIButton.h"
#include "ui/WebLinks.h"
#include "ui/Widget.h"

namespace qw {

namespace {

// Finds the screen when the button is pressed, because Build passes the table to the layout loader
// before the component exists.
std::function<void()> Operation(void (SettingsScreen::*operation)()) {
    return [operation] {
        if (SettingsScreen* screen = SettingsScreen::Instance()) {
            (screen->*operation)();
        }
    };
}

// Adds the switching behaviour to a button already in the layout, with one widget for the off
// state and one for the on state. A missing button is logged and gives null, which Bind and
// Refresh allow for, so one switch can work without the other.
ToggleButton* MakeToggle(Widget& screen, const std::string& button, const std::string& off, const std::string& on) {
    auto* widget = screen.Find<UIButton>(button);
    if (widget == nullptr) {
        Logger::LogError("Settings: no button " + button);
        return nullptr;
    }
    auto* toggle = widget->gameObject().AddComponent<ToggleButton>();
    toggle->OffGraphic = screen.Find(off);
    toggle->OnObject = screen.Find(on);
    toggle->Bind(*widget);
    return toggle;
}

}  // namespace

const UILayout::Actions& SettingsScreen::Actions() {
    static const UILayout::Actions actions = {
        {"LanguageClicked", Operation(&SettingsScreen::LanguageClicked)},
        {"CreditsClicked", Operation(&SettingsScreen::CreditsClicked)},
        {"FeedbackClicked", Operation(&SettingsScreen::FeedbackClicked)},
        {"WebsiteClicked", Operation(&SettingsScreen::WebsiteClicked)},
        {"ResetClicked", Operation(&SettingsScreen::ResetClicked)},
        {"SettingsBackClicked", Operation(&SettingsScreen::BackClicked)},
    };
    return actions;
}

void SettingsScreen::Build(GameObject& root, ScreenManager& screens) {
    Widget* screen = UILayout::Load("settings", root, Actions());
    if (screen == nullptr) {
        return;
    }
    // Hidden before it is registered, so the screen stays out of sight until ShowPanel asks for
    // it.
    screen->Hide(false);
    screens.Screens.push_back({screen, ScreenType::Settings});
    screen->gameObject().AddComponent<SettingsScreen>()->Bind(*screen);
}

void SettingsScreen::Bind(Widget& screen) {
    ToggleMusic = MakeToggle(screen, "MusicButton", "MusicOff", "MusicOn");
    ToggleSound = MakeToggle(screen, "SoundButton", "SoundOff", "SoundOn");
    if (ToggleMusic != nullptr) {
        ToggleMusic->OnToggle = [this](bool on) { MusicToggled(on); };
    }
    if (ToggleSound != nullptr) {
        ToggleSound->OnToggle = [this](bool on) { SoundToggled(on); };
    }
}

// Refreshes even without a screen manager, and on every showing, so the switches follow the store
// and not their last drawn state.
void SettingsScreen::Show() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowPanel(ScreenType::Settings);
    }
    Refresh();
}

void SettingsScreen::Refresh() {
    const DataStore* store = DataStore::Instance();
    // Works on a copy; with no store the switches show the defaults of GameSettings.
    const GameSettings settings = store != nullptr ? store->GameSettings : GameSettings{};
    if (ToggleMusic != nullptr) {
        ToggleMusic->SetToggle(settings.MusicOn);
    }
    if (ToggleSound != nullptr) {
        ToggleSound->SetToggle(settings.SoundOn);
    }
}

// Saves on every change, so there is no separate step to confirm it. Without a store the change is
// not kept.
void SettingsScreen::MusicToggled(bool on) {
    if (DataStore* store = DataStore::Instance()) {
        store->GameSettings.MusicOn = on;
        DataStore::Save();
    }
}

void SettingsScreen::SoundToggled(bool on) {
    if (DataStore* store = DataStore::Instance()) {
        store->GameSettings.SoundOn = on;
        DataStore::Save();
    }
}

void SettingsScreen::LanguageClicked() {
    if (LanguageScreen* languages = LanguageScreen::Instance()) {
        languages->Show();
    }
}

void SettingsScreen::CreditsClicked() {
    if (DialogManager* dialogs = DialogManager::Instance()) {
        dialogs->ShowNotice(CreditsText(), TextLibrary::Get(StringId::S_CREDITS), TextLibrary::Get(StringId::S_CLOSE), nullptr);
    }
}

// Joins the file's lines with line breaks. A DataError is logged and gives an empty text, in which
// case the notice still opens, with no body.
std::string SettingsScreen::CreditsText() {
    try {
        const nlohmann::json data = DataReader::LoadResource(s_creditsFile);
        DataReader reader(data, s_creditsFile);
        std::vector<std::string> lines;
        reader.Read("Lines", lines, true);
        reader.Finish();
        std::string text;
        for (const std::string& line : lines) {
            // The break goes in front of a line once there is text, so none trails at the end.
            // Empty lines at the start vanish, while later ones stay: "A", "", "B" gives "A\n\nB".
            text += (text.empty() ? "" : "\n") + line;
        }
        return text;
    } catch (const DataError& e) {
        Logger::LogError(e.what());
        return {};
    }
}

void SettingsScreen::FeedbackClicked() {
    const std::string mail = WebLinks::Current().FeedbackMail();
    // With no feedback address the press does nothing, and unlike a missing page it is not logged.
    if (!mail.empty()) {
        LinkOpener::Open(mail);
    }
}

// `name` is both the key of the page and the label of the analytics event. An unknown page returns
// before the event, so only pages that have a link are counted.
void SettingsScreen::OpenPage(const std::string& name) {
    const std::string url = WebLinks::Current().Page(name);
    if (url.empty()) {
        Logger::LogError("Settings: no web page named " + name);
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogEvent("Feedback", name, 0);
    }
    LinkOpener::Open(url);
}

void SettingsScreen::ResetClicked() {
    DialogManager* dialogs = DialogManager::Instance();
    if (dialogs == nullptr) {
        return;
    }
    // The callback captures nothing and looks the menu up when the answer comes, so it does not
    // depend on this screen still being there.
    dialogs->ShowDialog(StringId::S_RESETDATA_QUESTION, StringId::S_YES, StringId::S_NO, [](int answer) {
        // Only 0, the yes button, resets; any other answer leaves the progress alone.
        if (answer != 0) {
            return;
        }
        DataStore::Reset(false);
        // Must follow the reset, or the old progress would be written back. The menu is updated
        // last, on the page it was showing, so that it draws from the cleared data.
        DataStore::Save();
        if (MenuUIManager* menu = MenuUIManager::Instance()) {
            menu->updateControls();
            menu->updateLevelPanel(menu->CurrentPage());
        }
    });
}

// Leaves by the menu's own home handler instead of switching screens here.
void SettingsScreen::BackClicked() {
    if (MenuUIManager* menu = MenuUIManager::Instance()) {
        menu->ButtonHomeClicked();
    }
}

}  // namespace qw
