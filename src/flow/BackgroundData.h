#pragma once

#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Colours, shapes and depth of the procedural background behind levels and
// the menu. Gradients run from their start colour at the bottom of a plane
// or shape to the end colour at its top; meshes are outlines in a unit box
// centred on the origin (a mountain's foot on y = -0.5).
struct BackgroundData {
    using Outline = std::vector<Vector2>;

    Color BackgroundPlaneStartColor;
    Color BackgroundPlaneMiddleColor;
    Color BackgroundPlaneEndColor;
    Color Parallax2StartColor;
    Color Parallax2EndColor;
    Color ForegroundStartColor;
    Color ForegroundMidColor;
    Color ForegroundEndColor;
    Color FogStartColor;
    Color FogEndColor;
    Color Cloud1StartColor;
    Color Cloud1EndColor;
    Color Cloud2StartColor;
    Color Cloud2EndColor;
    Color MeteorStartColor;
    Color MeteorEndColor;
    std::vector<Outline> MountainMeshes;
    std::vector<Outline> CloudMeshes;
    // How far in front of the play plane the scenery's perspective eye sits
    // (world units): smaller makes the parallax stronger.
    float EyeDistance = 30.0f;
    // Where a level's scenery stands in the world, and its size.
    Vector3 LevelOffset{0.0f, 50.0f, 50.0f};
    float LevelScale = 0.5f;

    static BackgroundData FromData(DataReader& reader);
};

}  // namespace qw
