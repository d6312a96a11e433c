#pragma once

namespace qw {

class Scene;

// Builds the in-game interface from its layouts: the interface canvas with
// its screens (gameplay, pause, results, daily failed) and managers, and the
// dialog canvas over it. The screens' buttons are bound to the interface's
// operations by name.
class InterfaceBuilder {
public:
    static void Build(Scene& scene, int width, int height);
};

}  // namespace qw
