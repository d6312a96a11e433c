#pragma once

#include <vector>

namespace qw {

class Scene;
struct Options;

// Sets up the main scene: the managers every level needs, then the content.
class GameScene {
public:
    // Throws DataError (naming file and field) when the game's data is broken.
    // A section given alone is only shown; otherwise the level the options
    // name is loaded and the game flow starts on it.
    static void Build(Scene& scene, int width, int height, const Options& options);

private:
    // Replaces the loaded level by these sections stacked bottom first;
    // throws std::runtime_error when they do not stack in that order.
    static void StackSections(const std::vector<int>& sections);
};

}  // namespace qw
