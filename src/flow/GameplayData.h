#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Looks and materials the gameplay objects share.
struct GameplayData {
    struct LineLook {
        float Width = 0.1f;
        Color LineColor = Color::White();
    };

    // A curve over 0..1 given by values at evenly spaced points, read
    // straight between them.
    struct EasingCurve {
        std::vector<float> Samples{0.0f, 1.0f};

        // t is clamped to 0..1.
        float Evaluate(float t) const;
    };

    // The art an animated figure is drawn with.
    enum class FigureArt { Bird, Flag };

    // One decorative animated figure: frames drawn in code from these values
    // and played in a loop as its "Idle" state.
    struct FigureTemplate {
        std::string Name;
        FigureArt Art = FigureArt::Bird;
        Vector2 Size{1.0f, 1.0f};  // world units
        int FrameCount = 4;
        float FramesPerSecond = 8.0f;  // scaled time
        Color MainColor = Color::White();
        Color DetailColor = Color::Black();
    };

    LineLook SlingshotLine;
    LineLook TrajectoryLine;
    // Names of materials in the material lists.
    std::string PlayerMaterial;
    std::string BorderMaterial;
    std::string TrailMaterial;
    // Easing of a path's eased legs: fraction of the leg done to fraction of the way covered.
    EasingCurve MovementPathLerp;
    // Level figures name these by position.
    std::vector<FigureTemplate> AnimationTemplates;

    static GameplayData FromData(DataReader& reader);
};

}  // namespace qw
