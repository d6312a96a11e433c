#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

class GameObject;
class Scene;

// The engine's smoke scene: a valley of rock, a ledge and a pile of bodies
// of different shapes, concave ones among them, that the pointer can push.
// It stands in for a level until levels can be loaded.
class SmokeScene {
public:
    static void Build(Scene& scene);

    // A polygon body with a filled mesh and an outline; static when not dynamic.
    static GameObject* CreateShape(Scene& scene, const char* name, const std::vector<Vector2>& outline,
                                   Vector2 position, Color fill, bool dynamic);
    static GameObject* CreateBall(Scene& scene, const char* name, float radius, Vector2 position, Color fill);
};

}  // namespace qw
