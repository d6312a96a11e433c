#pragma once

namespace qw {

class UIBase;

// The menu interface the game returns to after a level.
class FlowMenu {
public:
    virtual ~FlowMenu() = default;

    // The menu as an interface, made active when the level is left.
    virtual UIBase& MenuInterface() = 0;
    virtual void ShowHomeScreen() = 0;
    virtual void SetupCamera(float size) = 0;
    virtual void ShowLevelSelect() = 0;
};

}  // namespace qw
