#pragma once

#include <vector>

#include "engine/SingletonComponent.h"
#include "ui/UILayout.h"

namespace qw {

class GameObject;
class ModButton;
class Widget;

// The modifiers for developers: a button on the home screen, shown only
// when the developer settings (or --mods) offer it, opens a panel with a
// switch for every modifier. What is switched on applies to the next
// character created.
class ModifierPanel : public SingletonComponent<ModifierPanel> {
public:
    Widget* ModsButton = nullptr;
    Widget* ModPanel = nullptr;
    std::vector<ModButton*> Buttons;

    // Loads its layout over the menu screens under `root`.
    static void Build(GameObject& root);
    static const UILayout::Actions& Actions();
    // A switch for every modifier, named "Mod" + its name ("ModZeroGravity").
    void Bind(Widget& layout);

    static bool Offered();
    void Open();
    void Close();
    bool IsOpen() const;

    // The button shows on the home screen only; leaving home closes the panel.
    void Update() override;
};

}  // namespace qw
