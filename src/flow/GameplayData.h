#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace qw {

class DataReader;

// Looks and materials the gameplay objects share.
struct GameplayData {
    // A line whose width and colour run from its start to its end.
    struct LineLook {
        float Width = 0.1f;  // at the start
        float EndWidth = 0.1f;
        Color LineColor = Color::White();  // at the start
        Color EndColor = Color::White();
        // Vertices of the round cap at each open end; 0 leaves the ends square.
        int CapVertices = 0;
    };

    // The flight preview: the part up to the first obstacle in the line's
    // colours, the rest of the path beyond it in the occluded colours.
    struct PathLook : LineLook {
        Color OccludedColor = Color::White();
        Color OccludedEndColor = Color::White();
        // The ring marking where the path first meets something.
        Color ContactColor = Color::White();
        float ContactSize = 1.0f;  // world units across
    };

    // The character's trail, in the character's colour: widths are multiples
    // of its trail width, alphas replace the colour's.
    struct TrailLook {
        float StartWidth = 0.3f;
        float EndWidth = 0.1f;
        float StartAlpha = 0.5f;
        float EndAlpha = 0.0f;
    };

    // A curve over 0..1 given by values at evenly spaced points, read
    // straight between them.
    struct EasingCurve {
        std::vector<float> Samples{0.0f, 1.0f};

        // t is clamped to 0..1.
        float Evaluate(float t) const;
        // A required list of at least two samples.
        static EasingCurve Read(DataReader& reader, const char* name);
    };

    // The art an animated figure is drawn with.
    // The hands teach a gesture: the slingshot pull, the tap that lets go and
    // the held press that grows.
    enum class FigureArt { Bird, Flag, SlingshotHand, TapHand, HoldHand };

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

    // Colours of the full-screen flashes that are not a material's own (a
    // collectable's pickup flashes in its material's moveable border colour).
    struct FlashLook {
        Color Death = Color::White();
        Color CollectableLost = Color::White();
    };

    // How the camera frames play: while aiming the character stays this
    // fraction of the half view away from the edges; the view keeps to the
    // level, showing at most this many world units past its sides and bottom.
    struct FramingLook {
        float AimMargin = 0.2f;
        float LevelMargin = 1.0f;
    };

    LineLook SlingshotLine;
    PathLook TrajectoryLine;
    TrailLook Trail;
    FlashLook ScreenFlashes;
    FramingLook CameraFraming;
    // Names of materials in the material lists.
    std::string PlayerMaterial;
    std::string BorderMaterial;
    std::string TrailMaterial;
    // Easing of a path's eased legs: fraction of the leg done to fraction of the way covered.
    EasingCurve MovementPathLerp;
    // Level figures name these by position.
    std::vector<FigureTemplate> AnimationTemplates;
    // Names of the templates the tutorial watches (empty: none of that kind).
    struct TutorialTemplateNames {
        std::string Slingshot;
        std::string Sticky;
        std::string Resize;
        std::string Resize2;
    };
    TutorialTemplateNames TutorialTemplates;

    static GameplayData FromData(DataReader& reader);
};

}  // namespace qw
