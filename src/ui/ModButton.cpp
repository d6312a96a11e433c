/*
 * Binds one modifier to a button and keeps the button's look in step with ModManager. Bind comes
 * first, finding the child widgets and taking over the click, then Start subscribes to changes. A
 * click only asks ModManager to switch the modifier, and the redraw arrives through the listener,
 * so buttons that were not clicked update too.
 */
#include "ui/ModButton.h"

#include "engine/GameObject.h"
#include "player/ModManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModIcons.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"
#include "ui/UITheme.h"

namespace qw {

// The modifier with value 1 gets S_MOD_POWER itself, value 2 the next key, so the two enums must
// be extended in the same order.
StringId ModButton::DescriptionKey(ModType mod) {
    if (mod == ModType::None) {
        return StringId::S_EMPTY;
    }
    // The descriptions follow the modifiers' order.
    return static_cast<StringId>(static_cast<int>(StringId::S_MOD_POWER) + static_cast<int>(mod) - 1);
}

void ModButton::Bind(UIButton& button, ModType mod) {
    Mod = mod;
    m_button = &button;
    ModText = button.Find<UIText>("ModText");
    ModIcon = button.Find<UIImage>("ModIcon");
    ActiveMark = button.Find<Widget>("ModActive");
    // The handler captures this component, which must outlive the button's use of it.
    button.OnClick = [this] { Clicked(); };
    if (ModText != nullptr) {
        ModText->gameObject().AddComponent<LocalizedText>(DescriptionKey(mod))->Refresh();
    }
    if (ModIcon != nullptr) {
        ModIcon->SetIcon(ModIcons::IconName(mod));
    }
    Refresh();
}

void ModButton::Start() {
    if (ModManager* mods = ModManager::Instance()) {
        m_listener = mods->AddOnChangeListener([this] { Refresh(); });
    }
    Refresh();
}

void ModButton::OnDestroy() {
    // Zero means Start found no ModManager, so there is nothing to remove.
    if (ModManager* mods = ModManager::Instance(); mods != nullptr && m_listener != 0) {
        mods->RemoveOnChangeListener(m_listener);
    }
}

void ModButton::Clicked() {
    ModManager* mods = ModManager::Instance();
    if (mods == nullptr) {
        return;
    }
    if (mods->IsActive(Mod)) {
        mods->Deactivate(Mod);
    } else {
        mods->Activate(Mod);
    }
}

void ModButton::Refresh() {
    const ModManager* mods = ModManager::Instance();
    const bool active = mods != nullptr && mods->IsActive(Mod);
    if (ModIcon != nullptr) {
        ModIcon->SetColor(ModIcon->color().WithAlpha(active ? 1.0f : s_offAlpha));
    }
    if (ActiveMark != nullptr) {
        ActiveMark->SetShown(active, false);
    }
    const auto& colors = UITheme::Default().Colors;
    // A palette without the entry leaves the button's colour as it was.
    if (const auto found = colors.find(active ? "accent" : "neutral"); m_button != nullptr && found != colors.end()) {
        m_button->SetColor(found->second);
    }
}

}  // namespace qw
