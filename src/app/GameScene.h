#pragma once

#include <optional>

namespace qw {

class Scene;

// Sets up the main scene: the managers every level needs, then the content.
class GameScene {
public:
    // Throws DataError (naming file and field) when the game's data is broken.
    // With a section, that section alone takes the place of the smoke scene.
    static void Build(Scene& scene, int width, int height, std::optional<int> section = std::nullopt);
};

}  // namespace qw
