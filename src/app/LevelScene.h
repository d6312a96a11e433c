#pragma once

namespace qw {

class GameObject;
class LevelManager;
class Scene;
class TouchDrawPhysics;
class TouchItMaterialList;
struct Options;

// The level managers and the level the command line asks for: a catalogued
// level (level 0 by default), today's daily level, or one section as a
// sandbox or debug level; none when the game starts at its menu. The game
// flow's mode is already set.
class LevelScene {
public:
    static constexpr int s_dailyLevelLength = 5;
    // Half view heights in play: a 9:16 phone, and the tallest phones.
    static constexpr float s_zoomPortrait = 39.0f;
    static constexpr float s_zoomTall = 48.0f;
    static constexpr float s_aspectPortrait = 0.56f;

    // The half view height in play for a screen of this size.
    static float PlayZoom(int width, int height);

    // Throws std::runtime_error when the level cannot be built, and
    // DataError when the game's data is broken.
    static void Build(Scene& scene, GameObject& managers, const Options& options, int width, int height);
    // Builds the level the options ask for and puts the camera on the
    // character; throws std::runtime_error when it cannot be built.
    static void LoadLevel(LevelManager& levels, const Options& options);

private:
    // The recorded drawings the menu shows behind itself, through the pen.
    static void AddDrawingDemo(Scene& scene, TouchDrawPhysics& pen, const TouchItMaterialList& materials);
};

}  // namespace qw
