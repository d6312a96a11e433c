/*
 * Switches between the registered screens and remembers the current and the previous type.
 * ShowPanel walks the whole list and emits a trace event for every request, whether or not a
 * screen of that type exists.
 */
#include "ui/ScreenManager.h"

#include <algorithm>

#include "engine/Trace.h"
#include "ui/Widget.h"

namespace qw {


void ScreenManager::ShowPanel(ScreenType type) {
    // Looks at the type alone, so an entry with a null Screen still counts as known and becomes
    // current.
    const bool known = std::any_of(Screens.begin(), Screens.end(), [type](const ScreenDetails& s) { return s.Type == type; });
    for (const ScreenDetails& s : Screens) {
        if (s.Screen == nullptr) {
            continue;
        }
        if (s.Type == type) {
            s.Screen->Show();
        } else {
            s.Screen->Hide(false);
        }
    }
    if (known) {
        // Asking for the current type again makes the previous screen equal to it.
        m_previousScreen = m_currentScreen;
        m_currentScreen = type;
    }
    Trace::Emit("screen", {{"type", ScreenTypeName(type)}, {"shown", known}});
}

// Leaves the current and previous types alone, so CurrentScreen still names a screen hidden here.
void ScreenManager::HidePanel(ScreenType type) {
    for (const ScreenDetails& s : Screens) {
        if (s.Screen != nullptr && s.Type == type) {
            s.Screen->Hide();
        }
    }
}

}  // namespace qw
