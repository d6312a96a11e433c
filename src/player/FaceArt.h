#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/FaceCanvas.h"
#include "player/FaceSprite.h"

namespace qw {

// The character's face expressions, hats and decorations, drawn in code.
// Faces and decorations share one square over the character's circle, so a
// pair of glasses lands on the eyes of every face. Hats are drawn in greys
// to be tinted with the player's hat colour; faces and decorations keep
// their own colours.
class FaceArt {
public:
    enum class Kind { Face, Hat, Decoration };

    // The drawing of that kind with that name; nothing for an unknown one.
    static std::optional<FaceSprite> Draw(Kind kind, const std::string& name);
    // Every drawing of a kind, in the order the game offers them.
    static std::vector<std::string> Names(Kind kind);

    // Texture density: the character's circle is 2 * s_pixelsPerUnit wide.
    static constexpr float s_pixelsPerUnit = 56.0f;

private:
    struct Entry {
        Kind kind;
        const char* name;
        void (*draw)(FaceCanvas&);
    };
    static const std::vector<Entry>& Entries();

    static void DrawNormal(FaceCanvas& canvas);
    static void DrawSmile(FaceCanvas& canvas);
    static void DrawHit(FaceCanvas& canvas);
    static void DrawYell(FaceCanvas& canvas);
    static void DrawBlink(FaceCanvas& canvas);
    static void DrawSad(FaceCanvas& canvas);
    static void DrawCap(FaceCanvas& canvas);
    static void DrawTopHat(FaceCanvas& canvas);
    static void DrawBeanie(FaceCanvas& canvas);
    static void DrawGlasses(FaceCanvas& canvas);
    static void DrawBow(FaceCanvas& canvas);
    static void DrawMonocle(FaceCanvas& canvas);

    // Shared features.
    static void OpenEye(FaceCanvas& canvas, float side, Vector2 radii, float pupilRadius, Vector2 pupilShift);
    static void ClosedEye(FaceCanvas& canvas, float side, float bend);
    static void SmileMouth(FaceCanvas& canvas, float halfWidth, float depth, float y);
    static void OpenMouth(FaceCanvas& canvas, const FaceCanvas::Shape& shape, float tongueY);
};

}  // namespace qw
