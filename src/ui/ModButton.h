#pragma once

#include "engine/Component.h"
#include "player/ModType.h"
#include "ui/StringId.h"

namespace qw {

class UIButton;
class UIImage;
class UIText;
class Widget;

// A switch for one modifier, on its button's object: it shows the
// modifier's icon and description, and a click switches the modifier off
// when it is on and on otherwise. The icon is fully drawn while the
// modifier is on and faded while it is off, on the accent colour while on, and follows every change of the
// modifiers (a third one on turns the oldest off).
class ModButton : public Component {
public:
    static constexpr float s_offAlpha = 0.5f;

    ModType Mod = ModType::None;
    UIText* ModText = nullptr;
    UIImage* ModIcon = nullptr;
    Widget* ActiveMark = nullptr;

    // The text key of a modifier's one-line description.
    static StringId DescriptionKey(ModType mod);

    // Takes over the button's click and shows the modifier.
    void Bind(UIButton& button, ModType mod);
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    void Clicked();

    UIButton* m_button = nullptr;
    int m_listener = 0;
};

}  // namespace qw
