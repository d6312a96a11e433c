/*
 * Builds the developers' modifier panel from the "modifiers" layout and keeps it tied to the title
 * screen. Build loads the layout with the shared action table and adds the component, and Bind
 * fills the grid with one switch per modifier. Presses come back through that table to Open and
 * Close, while Update polls the current screen and the offer to decide whether the button shows.
 */
#include "ui/ModifierPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "flow/DataManager.h"
#include "player/ModType.h"
#include "ui/ModButton.h"
#include "ui/ScreenManager.h"
#include "ui/UIButton.h"
#include "ui/UIGrid.h"
#include "ui/Widget.h"

namespace qw {

namespace {

// Looks the panel up at press time, because the table is handed to UILayout::Load before Build has
// added the component. A press with no panel alive does nothing.
std::function<void()> Operation(void (ModifierPanel::*operation)()) {
    return [operation] {
        if (ModifierPanel* panel = ModifierPanel::Instance()) {
            (panel->*operation)();
        }
    };
}

// Without a screen manager this counts as not at home, so the button stays hidden and an open
// panel is closed.
bool AtHome() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->CurrentScreen() == ScreenType::Title;
}

}  // namespace

const UILayout::Actions& ModifierPanel::Actions() {
    static const UILayout::Actions actions = {
        {"ModsClicked", Operation(&ModifierPanel::Open)},
        {"ModsCloseClicked", Operation(&ModifierPanel::Close)},
    };
    return actions;
}

void ModifierPanel::Build(GameObject& root) {
    if (Widget* layout = UILayout::Load("modifiers", root, Actions())) {
        layout->gameObject().AddComponent<ModifierPanel>()->Bind(*layout);
    }
}

// Returns before any switch is made if one of the three widgets is missing. The pointers already
// found stay set, which is why the other methods test each one for null themselves.
void ModifierPanel::Bind(Widget& layout) {
    ModsButton = layout.Find("ModsButton");
    ModPanel = layout.Find("ModPanel");
    Widget* grid = layout.Find("ModButtons");
    if (ModsButton == nullptr || ModPanel == nullptr || grid == nullptr) {
        Logger::LogError("Modifier panel: its layout needs ModsButton, ModPanel and ModButtons");
        return;
    }
    ModsButton->Hide(false);
    ModPanel->Hide(false);
    auto* cells = grid->gameObject().AddComponent<UIGrid>();
    cells->Columns = 3;
    cells->PortraitColumns = 2;
    // Starts at 1, so the modifier type with value 0 gets no switch.
    for (int n = 1; n < kModTypeCount; ++n) {
        const auto mod = static_cast<ModType>(n);
        // The cast gives null both when the layout fails to load and when its root is not a
        // UIButton. Filling stops there, and the switches made so far stay in Buttons.
        auto* button = dynamic_cast<UIButton*>(UILayout::Load("modbutton", grid->gameObject(), {}));
        if (button == nullptr) {
            return;
        }
        button->gameObject().SetName("Mod" + std::string(ModTypeName(mod)));
        auto* toggle = button->gameObject().AddComponent<ModButton>();
        toggle->Bind(*button, mod);
        Buttons.push_back(toggle);
    }
}

bool ModifierPanel::Offered() {
    const DataManager* data = DataManager::Instance();
    return data != nullptr && data->CheatInfo().ShowModPanel;
}

// Asks Offered again instead of relying on the button being visible, since the setting can change
// between two updates.
void ModifierPanel::Open() {
    if (ModPanel != nullptr && Offered()) {
        ModPanel->Show();
    }
}

void ModifierPanel::Close() {
    if (ModPanel != nullptr) {
        ModPanel->Hide();
    }
}

bool ModifierPanel::IsOpen() const { return ModPanel != nullptr && ModPanel->IsShown(); }

void ModifierPanel::Update() {
    const bool home = AtHome();
    // Compares with the state on show first, so SetShown is called only on a change and not on
    // every update.
    if (ModsButton != nullptr && ModsButton->IsShown() != (home && Offered())) {
        ModsButton->SetShown(home && Offered());
    }
    if (!home && IsOpen()) {
        ModPanel->Hide(false);
    }
}

}  // namespace qw
