#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/SingletonComponent.h"
#include "ui/UILayout.h"

namespace qw {

class GameObject;
class ScreenManager;
class UIButton;
class Widget;

// Every language the game has texts for, each on a button with its name as
// its own speakers write it. A choice changes the texts at
// once and goes back to the settings; a frame later it is kept in the saved
// settings, so the next start opens in it.
class LanguageScreen : public SingletonComponent<LanguageScreen> {
public:
    static constexpr const char* s_namesFile = "texts/languages.json";

    // Buttons named "Language" + the language's name ("LanguageFarsi").
    std::vector<UIButton*> Buttons;

    static void Build(GameObject& root, ScreenManager& screens);
    static const UILayout::Actions& Actions();
    // Builds a button for every choosable language under the LanguageButtons grid.
    void Bind(Widget& screen);

    void Show();
    void Choose(const std::string& language);
    void BackClicked();

    // Language name -> the name in its own script; throws DataError for a
    // broken file or a choosable language it leaves out.
    static std::map<std::string, std::string> OwnNames();
};

}  // namespace qw
