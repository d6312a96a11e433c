#pragma once

namespace qw {

class GameObject;
class Scene;
class ScreenManager;

// Builds the in-game interface from its layouts: the interface canvas with
// its screens (gameplay, pause, results, daily failed) and managers, and the
// dialog canvas over it. The screens' buttons are bound to the interface's
// operations by name. With the menu, the home and level select screens and
// the menu manager join them on the same canvas.
class InterfaceBuilder {
public:
    static void Build(Scene& scene, int width, int height, bool withMenu = false);

private:
    static void BuildMenu(GameObject& root, ScreenManager& screens);
};

}  // namespace qw
