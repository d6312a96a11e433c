#pragma once

#include <vector>

#include "engine/SingletonComponent.h"
#include "ui/ScreenType.h"

namespace qw {

class Widget;

// Shows one screen at a time: the screen of the type asked for fades in,
// every other one goes. A type without a screen hides them all and leaves
// the current screen as it was.
class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    struct ScreenDetails {
        Widget* Screen = nullptr;
        ScreenType Type = ScreenType::Title;
    };
    std::vector<ScreenDetails> Screens;

    void ShowPanel(ScreenType type);
    void HidePanel(ScreenType type);
    ScreenType CurrentScreen() const { return m_currentScreen; }
    ScreenType PreviousScreen() const { return m_previousScreen; }


private:
    ScreenType m_currentScreen = ScreenType::Title;
    ScreenType m_previousScreen = ScreenType::Title;
};

}  // namespace qw
