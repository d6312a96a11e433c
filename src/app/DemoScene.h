#pragma once

namespace qw {

class Scene;

// The drawing demonstration the home screen shows behind its menu: the
// recorded drawings sketch themselves one after another, in a loop.
class DemoScene {
public:
    // World units the camera shows from the middle to the top edge; the recordings fit in it.
    static constexpr float s_viewHalfHeight = 8.0f;

    static void Build(Scene& scene);
};

}  // namespace qw
