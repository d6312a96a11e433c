#pragma once

namespace qw {

class Scene;

// Sets up the main scene: the managers every level needs, then the content.
class GameScene {
public:
    // Throws DataError (naming file and field) when the game's data is broken.
    static void Build(Scene& scene, int width, int height);
};

}  // namespace qw
