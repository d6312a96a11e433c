#pragma once

#include <string>

#include "engine/SingletonComponent.h"
#include "ui/UILayout.h"

namespace qw {

class GameObject;
class ScreenManager;
class ToggleButton;
class Widget;

// The settings: the music and sound switches, kept in the saved settings,
// the language screen, the credits, a feedback e-mail and the game's web
// page, and a progress reset behind a question.
class SettingsScreen : public SingletonComponent<SettingsScreen> {
public:
    static constexpr const char* s_creditsFile = "data/credits.json";

    ToggleButton* ToggleMusic = nullptr;
    ToggleButton* ToggleSound = nullptr;

    // Loads the screen's layout under `root` and registers it as Settings.
    static void Build(GameObject& root, ScreenManager& screens);
    static const UILayout::Actions& Actions();
    void Bind(Widget& screen);

    void Show();
    // The switches from the saved settings.
    void Refresh();

    void MusicToggled(bool on);
    void SoundToggled(bool on);
    void LanguageClicked();
    void CreditsClicked();
    void FeedbackClicked();
    void WebsiteClicked() { OpenPage("Website"); }
    void ResetClicked();
    void BackClicked();

    // The credits notice's body, from the credits file.
    static std::string CreditsText();

private:
    // Sends the link's analytics event, then opens its page.
    static void OpenPage(const std::string& name);
};

}  // namespace qw
