#pragma once

namespace qw {

class GameObject;
class Scene;
struct Options;

// The level managers and the level the command line asks for: a catalogued
// level (level 0 by default), today's daily level, or one section as a
// sandbox or debug level. The game flow's mode is already set. Until the
// camera rig follows the character, a still camera frames the whole level.
class LevelScene {
public:
    // Room left around the level when the still camera frames it.
    static constexpr float s_margin = 0.05f;
    static constexpr int s_dailyLevelLength = 5;

    // Throws std::runtime_error when the level cannot be built, and
    // DataError when the game's data is broken.
    static void Build(Scene& scene, GameObject& managers, const Options& options, int width, int height);
};

}  // namespace qw
