/*
 * Keeps a table of named drawings and turns a kind and a name into a sprite. Draw finds the entry
 * and gives the texture a painter that makes a FaceCanvas, runs the entry's drawing function on it
 * and hands back the pixels. The drawing functions lay shapes over one another, so the order of
 * their statements decides what covers what. Positions are in units of the character's radius,
 * with the origin at its centre and y up. The faces and eyewear take their eye positions from the
 * same helper, which keeps them lined up.
 */
#include "player/FaceArt.h"

#include <cmath>

namespace qw {

namespace {

using Shape = FaceCanvas::Shape;

// Colours are red, green, blue and an optional alpha. Only the blush is translucent here, so the
// skin shows through it.
constexpr Color kInk{0.13f, 0.10f, 0.16f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f};
constexpr Color kEyeShade{0.86f, 0.89f, 0.96f};
constexpr Color kMouth{0.42f, 0.07f, 0.13f};
constexpr Color kTongue{0.96f, 0.45f, 0.52f};
constexpr Color kBlush{1.0f, 0.42f, 0.50f, 0.55f};
constexpr Color kTear{0.55f, 0.82f, 1.0f};

// Hats: light greys take the hat colour; the ink stays dark.
constexpr Color kHatLight{1.0f, 1.0f, 1.0f};
constexpr Color kHatMid{0.80f, 0.80f, 0.80f};
constexpr Color kHatDark{0.55f, 0.55f, 0.55f};
constexpr Color kHatBand{0.22f, 0.22f, 0.24f};

// Widths are in drawing units, so they scale with the texture density: at 56 pixels a unit the ink
// outline is about 4.8 pixels wide and a drawn line about 5.3.
constexpr float kInkWidth = 0.085f;
constexpr float kLineWidth = 0.095f;

// Where the eyes and mouth sit on the character's circle.
constexpr float kEyeX = 0.33f;
constexpr float kEyeY = 0.14f;
constexpr Vector2 kEyeRadii{0.20f, 0.25f};
constexpr float kMouthY = -0.36f;

// The square every face and decoration covers.
constexpr Rect kFaceArea{-1.0f, -1.0f, 2.0f, 2.0f};
// Hats rest on the top of the head.
constexpr Rect kHatArea{-1.3f, 0.2f, 2.6f, 1.9f};

// The side is -1 for the left of the picture and 1 for the right. Multiplying an x offset by it
// mirrors that offset, so a positive one points away from the nose on both eyes.
Vector2 Eye(float side) { return {side * kEyeX, kEyeY}; }

// Wraps a plain colour as a paint, which is what Inked takes for its inside.
FaceCanvas::Paint Solid(Color c) {
    return [c](Vector2) { return c; };
}

// Eyes: white at the top shading to a faint blue at the bottom.
FaceCanvas::Paint EyePaint(Vector2 centre, Vector2 radii) {
    // The gradient starts 0.3 of the radius above the centre and holds white beyond that. An eye
    // with a vertical radius of 0.25 is plain white from 0.075 above its centre and reaches the
    // full shade at its lowest point.
    return FaceCanvas::Gradient(centre + Vector2{0, radii.y * 0.3f}, kWhite, centre - Vector2{0, radii.y}, kEyeShade);
}

// Both ends share the same x, so the shade depends on height alone. Above top it stays at the
// light grey and below bottom at the middle one.
FaceCanvas::Paint HatPaint(float top, float bottom) {
    return FaceCanvas::Gradient({0, top}, kHatLight, {0, bottom}, kHatMid);
}

}  // namespace

// A drawing can be found only through its row here. Names keeps the order of the rows, so moving
// one changes the order that callers see. The name is the lookup key and must be unique within its
// kind.
const std::vector<FaceArt::Entry>& FaceArt::Entries() {
    static const std::vector<Entry> entries = {
        {Kind::Face, "normal", &DrawNormal},       {Kind::Face, "smile", &DrawSmile},
        {Kind::Face, "hit", &DrawHit},             {Kind::Face, "yell", &DrawYell},
        {Kind::Face, "blink", &DrawBlink},         {Kind::Face, "sad", &DrawSad},
        {Kind::Hat, "cap", &DrawCap},              {Kind::Hat, "tophat", &DrawTopHat},
        {Kind::Hat, "beanie", &DrawBeanie},        {Kind::Decoration, "glasses", &DrawGlasses},
        {Kind::Decoration, "bow", &DrawBow},       {Kind::Decoration, "monocle", &DrawMonocle},
    };
    return entries;
}

std::vector<std::string> FaceArt::Names(Kind kind) {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) {
        if (e.kind == kind) {
            names.emplace_back(e.name);
        }
    }
    return names;
}

// Kind and name must both match, so "cap" asked for as a face finds nothing. The painter copies
// the area and the function pointer because it can run after this call has returned.
std::optional<FaceSprite> FaceArt::Draw(Kind kind, const std::string& name) {
    for (const Entry& e : Entries()) {
        if (e.kind != kind || name != e.name) {
            continue;
        }
        const Rect area = kind == Kind::Hat ? kHatArea : kFaceArea;
        FaceSprite sprite;
        // Painted when first shown: most runs show few of the pictures.
        sprite.texture = Texture::CreatePainted(FaceCanvas::PixelsFor(area.width, s_pixelsPerUnit),
                                                FaceCanvas::PixelsFor(area.height, s_pixelsPerUnit), [area, draw = e.draw] {
            // A fresh canvas starts fully transparent, so whatever the drawing leaves unpainted
            // lets the character show through.
            FaceCanvas canvas(area, s_pixelsPerUnit);
            draw(canvas);
            return canvas.Pixels();
        }, name);
        // The size is the exact area, not the rounded pixel count: a hat is 2.6 by 1.9 units
        // although its texture is 146 by 106 pixels.
        sprite.size = {area.width, area.height};
        // The pivot is the character's centre as a fraction of the area. For a face it is 0.5,
        // 0.5. For a hat it is 0.5 across and about -0.105 up, which is below the picture because
        // the hat area starts 0.2 above the centre.
        sprite.pivot = {-area.x / area.width, -area.y / area.height};
        return sprite;
    }
    return std::nullopt;
}

// ---- shared features ----

void FaceArt::OpenEye(FaceCanvas& canvas, float side, Vector2 radii, float pupilRadius, Vector2 pupilShift) {
    // The sideways pupil shift is mirrored, so a negative x turns both pupils towards the nose.
    const Vector2 centre = Eye(side);
    const Shape eye = FaceCanvas::Ellipse(centre, radii);
    canvas.Inked(eye, EyePaint(centre, radii), kInkWidth, kInk);
    // Shrinking by half the ink width gives the same edge that Inked leaves for its paint, so a
    // pupil clipped to it never covers the outline.
    const Shape inside = FaceCanvas::Grow(eye, -kInkWidth * 0.5f);
    const Vector2 pupil = centre + Vector2{pupilShift.x * side, pupilShift.y};
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Circle(pupil, pupilRadius), inside), kInk);
    // The glint is not mirrored, so both eyes catch the light from the same side. It needs no
    // clipping to the pupil's circle: its offset is about 0.53 of the pupil radius and its own
    // radius 0.36, which together stay below 1.
    const float glint = pupilRadius * 0.36f;
    canvas.Fill(FaceCanvas::Circle(pupil + Vector2{pupilRadius * 0.35f, pupilRadius * 0.4f}, glint), kWhite);
}

// The curve passes halfway to its control point, so a bend of 0.09 lowers the middle of the lid by
// 0.045. A negative bend would arch it upwards.
void FaceArt::ClosedEye(FaceCanvas& canvas, float side, float bend) {
    const Vector2 c = Eye(side);
    canvas.Fill(FaceCanvas::Stroke(FaceCanvas::Curve(c + Vector2{-0.19f, 0}, c + Vector2{0, -bend}, c + Vector2{0.19f, 0}),
                                   kLineWidth),
                kInk);
}

// The control point is set at twice the depth because the curve only gets halfway to it, which
// makes depth the real drop of the middle. With y at -0.36 and a depth of 0.06 the middle lies at
// -0.42. A negative depth turns the smile into a frown.
void FaceArt::SmileMouth(FaceCanvas& canvas, float halfWidth, float depth, float y) {
    canvas.Fill(FaceCanvas::Stroke(FaceCanvas::Curve({-halfWidth, y}, {0, y - depth * 2.0f}, {halfWidth, y}), kLineWidth),
                kInk);
}

// The tongue is painted after the mouth and clipped inside its ink, so tongueY can sit near the
// lower lip and only the upper part of the tongue shows.
void FaceArt::OpenMouth(FaceCanvas& canvas, const Shape& shape, float tongueY) {
    canvas.Inked(shape, Solid(kMouth), kInkWidth, kInk);
    const Shape inside = FaceCanvas::Grow(shape, -kInkWidth * 0.5f);
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Ellipse({0, tongueY}, {0.19f, 0.13f}), inside), kTongue);
}

// ---- faces ----

void FaceArt::DrawNormal(FaceCanvas& canvas) {
    // The small negative shift turns both pupils slightly inwards and down.
    for (float side : {-1.0f, 1.0f}) {
        OpenEye(canvas, side, kEyeRadii, 0.13f, {-0.015f, -0.035f});
    }
    SmileMouth(canvas, 0.17f, 0.06f, kMouthY);
}

void FaceArt::DrawSmile(FaceCanvas& canvas) {
    // Eyes shut in delight, rosy cheeks, a wide open grin.
    for (float side : {-1.0f, 1.0f}) {
        // The ends lie 0.06 below the eye centre and the control point 0.26 above it, so the lid
        // peaks 0.1 above the centre.
        const Vector2 c = Eye(side);
        canvas.Fill(FaceCanvas::Stroke(FaceCanvas::Curve(c + Vector2{-0.18f, -0.06f}, c + Vector2{0, 0.26f},
                                                         c + Vector2{0.18f, -0.06f}),
                                       kLineWidth * 1.05f),
                    kInk);
        canvas.Fill(FaceCanvas::Ellipse({side * 0.62f, -0.16f}, {0.14f, 0.085f}), kBlush);
    }
    const Shape grin = FaceCanvas::Intersect(FaceCanvas::Ellipse({0, -0.22f}, {0.34f, 0.34f}),
                                             FaceCanvas::HalfPlane({0, -0.24f}, {0, -1}));
    // The grin is the part of an ellipse below -0.24, which gives it a flat upper lip. The tongue,
    // centred at -0.5, reaches up to -0.37 and so stops short of the teeth painted next.
    OpenMouth(canvas, grin, -0.5f);
    // The teeth are the strip of the mouth above -0.33, clipped inside the ink. They go on after
    // OpenMouth, which would otherwise paint over them.
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Grow(grin, -kInkWidth * 0.5f),
                                      FaceCanvas::HalfPlane({0, -0.33f}, {0, 1})),
                kWhite);
}

void FaceArt::DrawHit(FaceCanvas& canvas) {
    // Eyes squeezed into chevrons, teeth clenched.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 c = Eye(side);
        // The open ends of each chevron lie on the outer side and its tip points to the nose, so
        // the two eyes read as > and <.
        const float inner = -side;  // towards the nose
        canvas.Fill(FaceCanvas::Stroke({c + Vector2{-inner * 0.17f, 0.15f}, c + Vector2{inner * 0.13f, 0.0f},
                                        c + Vector2{-inner * 0.17f, -0.15f}},
                                       kLineWidth * 1.1f),
                    kInk);
    }
    // The box runs from -0.52 to -0.28. The line across its middle at -0.4 and the three upright
    // ones below split it into two rows of four teeth.
    const Shape teeth = FaceCanvas::RoundBox({0, kMouthY - 0.04f}, {0.27f, 0.12f}, 0.09f);
    canvas.Inked(teeth, Solid(kWhite), kInkWidth, kInk);
    const float thin = kInkWidth * 0.55f;
    canvas.Fill(FaceCanvas::Stroke({{-0.24f, kMouthY - 0.04f}, {0.24f, kMouthY - 0.04f}}, thin), kInk);
    for (float x : {-0.12f, 0.0f, 0.12f}) {
        canvas.Fill(FaceCanvas::Stroke({{x, kMouthY + 0.06f}, {x, kMouthY - 0.14f}}, thin), kInk);
    }
}

void FaceArt::DrawYell(FaceCanvas& canvas) {
    // Eyes wide with tiny pupils, brows up, mouth open in a shout.
    for (float side : {-1.0f, 1.0f}) {
        // These eyes are larger than kEyeRadii while the pupils shrink from the normal 0.13 to
        // 0.075, so much more white shows around them.
        OpenEye(canvas, side, {0.22f, 0.27f}, 0.075f, {0.0f, 0.0f});
        const Vector2 c = Eye(side);
        // The brow's middle rises to 0.43 above the eye centre. Its ends at 0.38 still clear the
        // top of the eye's outline, which is at about 0.31.
        canvas.Fill(FaceCanvas::Stroke(FaceCanvas::Curve(c + Vector2{-0.17f, 0.38f}, c + Vector2{0, 0.48f},
                                                         c + Vector2{0.17f, 0.38f}),
                                       kLineWidth * 0.9f),
                    kInk);
    }
    const Shape mouth = FaceCanvas::Ellipse({0, -0.45f}, {0.2f, 0.25f});
    OpenMouth(canvas, mouth, -0.6f);
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Grow(mouth, -kInkWidth * 0.5f),
                                      FaceCanvas::HalfPlane({0, -0.30f}, {0, 1})),
                kWhite);
}

// The mouth matches DrawNormal exactly, so switching between the two pictures moves only the eyes.
// A change to one mouth belongs in the other as well.
void FaceArt::DrawBlink(FaceCanvas& canvas) {
    for (float side : {-1.0f, 1.0f}) {
        ClosedEye(canvas, side, 0.09f);
    }
    SmileMouth(canvas, 0.17f, 0.06f, kMouthY);
}

void FaceArt::DrawSad(FaceCanvas& canvas) {
    // Lids drooping towards the outside, brows up in the middle, a frown and a tear.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 c = Eye(side);
        const Vector2 lidOuter = c + Vector2{side * 0.24f, -0.02f};
        const Vector2 lidInner = c + Vector2{-side * 0.24f, 0.11f};
        // Turns the lid line by a right angle to get the direction of the part to keep. The factor
        // side is needed because the line runs the opposite way on the other eye: the result is
        // (-0.13, -0.48) on the right and (0.13, -0.48) on the left, downwards both times. Without
        // it the left eye would keep the part above the lid.
        const Vector2 down = Vector2{-(lidInner - lidOuter).y, (lidInner - lidOuter).x} * side;
        const Shape lidCut = FaceCanvas::HalfPlane(lidOuter, down);
        const Shape eye = FaceCanvas::Ellipse(c, kEyeRadii);
        const Shape visible = FaceCanvas::Intersect(eye, lidCut);
        canvas.Inked(visible, EyePaint(c, kEyeRadii), kInkWidth, kInk);
        // Taken from the cut eye rather than the whole ellipse, so the lid hides the top of the
        // pupil too.
        const Shape inside = FaceCanvas::Grow(visible, -kInkWidth * 0.5f);
        const Vector2 pupil = c + Vector2{side * 0.01f, -0.07f};
        canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Circle(pupil, 0.11f), inside), kInk);
        canvas.Fill(FaceCanvas::Circle(pupil + Vector2{0.04f, 0.035f}, 0.035f), kWhite);
        // The lid line is longer than the eye is wide, so it is clipped to the eye grown by 0.06,
        // just enough to cover the outline.
        canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke({lidOuter, lidInner}, kLineWidth), FaceCanvas::Grow(eye, 0.06f)),
                    kInk);
        // The stroke runs from the outer end to the inner one and widens on the way, so the brow
        // is heaviest where it is raised.
        canvas.Fill(FaceCanvas::Stroke({c + Vector2{side * 0.2f, 0.33f}, c + Vector2{-side * 0.16f, 0.45f}},
                                       kLineWidth * 0.8f, kLineWidth),
                    kInk);
    }
    // The negative depth puts the middle of the mouth 0.06 above its ends, at -0.38 against -0.44.
    SmileMouth(canvas, 0.16f, -0.06f, kMouthY - 0.08f);
    const Vector2 tear{-kEyeX - 0.1f, -0.2f};
    // The two lower corners of the triangle lie about 0.074 from the centre, just within the
    // circle's 0.075, so the point grows out of the round part without a step. Joining them before
    // inking gives one outline around the whole drop.
    const Shape drop = FaceCanvas::Union(FaceCanvas::Circle(tear, 0.075f),
                                         FaceCanvas::Polygon({tear + Vector2{-0.068f, 0.03f}, tear + Vector2{0, 0.17f},
                                                              tear + Vector2{0.068f, 0.03f}}));
    canvas.Inked(drop, FaceCanvas::Gradient(tear + Vector2{0, 0.15f}, kWhite, tear, kTear), kInkWidth * 0.6f, kInk);
}

// ---- hats ----

void FaceArt::DrawCap(FaceCanvas& canvas) {
    // A baseball cap with its peak to the right.
    const Shape crown = FaceCanvas::Intersect(FaceCanvas::Ellipse({-0.08f, 0.58f}, {0.84f, 0.68f}),
                                              FaceCanvas::HalfPlane({0, 0.56f}, {0, 1}));
    // The crown is the part of the ellipse above 0.56. The band painted later covers this flat
    // lower edge.
    canvas.Inked(crown, HatPaint(1.2f, 0.6f), kInkWidth, kInk);
    const Shape inside = FaceCanvas::Grow(crown, -kInkWidth * 0.5f);
    const Color seam = kInk.WithAlpha(0.45f);
    // Both seams start at the top of the crown and fan out to x at its base. Clipping to the
    // inside keeps their ends off the ink outline.
    for (float x : {-0.45f, 0.3f}) {
        canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke(FaceCanvas::Curve({-0.08f, 1.26f}, {x, 1.0f}, {x, 0.56f}),
                                                             kInkWidth * 0.45f),
                                          inside),
                    seam);
    }
    // Sits on the top of the crown at 1.26 and is painted after the seams, so it hides the point
    // where they meet.
    canvas.Inked(FaceCanvas::Circle({-0.08f, 1.27f}, 0.075f), Solid(kHatMid), kInkWidth * 0.7f, kInk);
    const Shape peak = FaceCanvas::Intersect(FaceCanvas::Ellipse({0.62f, 0.6f}, {0.66f, 0.15f}),
                                             FaceCanvas::HalfPlane({0, 0.57f}, {0, -1}));
    const Shape band = FaceCanvas::RoundBox({-0.08f, 0.61f}, {0.84f, 0.06f}, 0.06f);
    // Peak and band are joined first so that a single outline runs around both, with no ink line
    // where they overlap.
    canvas.Inked(FaceCanvas::Union(peak, band), FaceCanvas::Gradient({0, 0.62f}, kHatMid, {0, 0.45f}, kHatDark), kInkWidth,
                 kInk);
}

void FaceArt::DrawTopHat(FaceCanvas& canvas) {
    const float tilt = -8.0f;
    const Vector2 pivot{0, 0.62f};
    // The hat's points are written as if it stood upright and turned about the pivot here. A new
    // part must go through this as well, or it will not lean with the rest.
    auto turn = [&](Vector2 p) { return pivot + (p - pivot).Rotated(tilt); };
    const Shape crown = FaceCanvas::Polygon({turn({-0.47f, 0.64f}), turn({0.47f, 0.64f}), turn({0.53f, 1.8f}),
                                             turn({-0.53f, 1.8f})});
    // The two ends lie side by side, so the crown shades from left to right, unlike the other
    // hats.
    canvas.Inked(crown, FaceCanvas::Gradient(turn({-0.5f, 1.2f}), kHatLight, turn({0.5f, 1.2f}), kHatMid), kInkWidth, kInk);
    // The band is everything inside the crown below the 0.95 line. Its direction is rotated by the
    // same tilt, so the cut stays parallel to the brim.
    const Shape inside = FaceCanvas::Grow(crown, -kInkWidth * 0.5f);
    const Shape bandArea = FaceCanvas::Intersect(FaceCanvas::HalfPlane(turn({0, 0.95f}), Vector2{0, -1}.Rotated(tilt)),
                                                 inside);
    canvas.Fill(bandArea, kHatBand);
    // The line is wider than the crown on purpose and is clipped to it, so it meets both sides
    // whatever the tilt.
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke({turn({-0.6f, 0.95f}), turn({0.6f, 0.95f})}, kInkWidth), crown),
                kInk);
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke({turn({-0.3f, 1.05f}), turn({-0.33f, 1.68f})}, 0.07f), inside),
                kWhite.WithAlpha(0.8f));
    // The brim is a thick curved stroke used as a shape, so it can be shaded and outlined. Its
    // middle hangs at 0.6, halfway to the control point, and it is painted last to cover the
    // bottom edge of the crown.
    const Shape brim = FaceCanvas::Stroke(FaceCanvas::Curve(turn({-0.82f, 0.7f}), turn({0, 0.5f}), turn({0.82f, 0.7f})),
                                          0.17f);
    canvas.Inked(brim, FaceCanvas::Gradient({0, 0.7f}, kHatMid, {0, 0.52f}, kHatDark), kInkWidth, kInk);
}

void FaceArt::DrawBeanie(FaceCanvas& canvas) {
    const Shape dome = FaceCanvas::Intersect(FaceCanvas::Ellipse({0, 0.62f}, {0.84f, 0.8f}),
                                             FaceCanvas::HalfPlane({0, 0.6f}, {0, 1}));
    // The flat lower edge at 0.6 disappears under the cuff, which spans 0.51 to 0.81.
    canvas.Inked(dome, HatPaint(1.4f, 0.7f), kInkWidth, kInk);
    const Shape inside = FaceCanvas::Grow(dome, -kInkWidth * 0.5f);
    // A darker stripe knitted across the middle.
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::RoundBox({0, 1.02f}, {1.0f, 0.09f}, 0.0f), inside), kHatDark);
    const Shape cuff = FaceCanvas::RoundBox({0, 0.66f}, {0.9f, 0.15f}, 0.12f);
    canvas.Inked(cuff, FaceCanvas::Gradient({0, 0.8f}, kHatMid, {0, 0.5f}, kHatDark), kInkWidth, kInk);
    const Shape cuffInside = FaceCanvas::Grow(cuff, -kInkWidth * 0.5f);
    // Draws nine ribs, from -0.72 to 0.72 in steps of 0.18. The limit is a little above 0.72 so
    // that rounding in the repeated additions cannot drop the last one.
    for (float x = -0.72f; x <= 0.73f; x += 0.18f) {
        canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke({{x, 0.77f}, {x, 0.55f}}, kInkWidth * 0.4f), cuffInside),
                    kInk.WithAlpha(0.35f));
    }
    const Vector2 pom{0, 1.43f};
    // A circle whose radius swings between 0.175 and 0.225 to make nine tufts. The multiplier must
    // be a whole number, or the outline would jump where the angle wraps from 180 to -180 degrees.
    const Shape pompom = [pom](Vector2 p) {
        const Vector2 d = p - pom;
        const float angle = std::atan2(d.y, d.x);
        return d.Magnitude() - (0.2f + 0.025f * std::sin(angle * 9.0f));
    };
    canvas.Inked(pompom, FaceCanvas::Gradient(pom + Vector2{-0.1f, 0.15f}, kHatLight, pom + Vector2{0.1f, -0.2f}, kHatMid),
                 kInkWidth, kInk);
}

// ---- decorations ----

void FaceArt::DrawGlasses(FaceCanvas& canvas) {
    // A normal eye with its ink reaches 0.2925 above its centre, so this radius just encloses it.
    const float rim = 0.3f;
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 c = Eye(side);
        // The lens is translucent to let the eye show through. Lens and glint come before the rim,
        // which then covers the edge of the lens.
        canvas.Fill(FaceCanvas::Circle(c, rim), Color{0.72f, 0.88f, 1.0f, 0.28f});
        canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke({c + Vector2{-0.2f, -0.02f}, c + Vector2{0.02f, 0.2f}}, 0.07f),
                                          FaceCanvas::Circle(c, rim - 0.04f)),
                    kWhite.WithAlpha(0.75f));
        canvas.Outline(FaceCanvas::Circle(c, rim), kInkWidth * 1.05f, kInk);
        canvas.Fill(FaceCanvas::Stroke({c + Vector2{side * rim, 0.04f}, c + Vector2{side * (rim + 0.3f), 0.12f}}, kInkWidth),
                    kInk);
    }
    // The bridge joins the inner edges of the rims, which are only 0.06 apart, and arches to 0.05
    // above its ends.
    canvas.Fill(FaceCanvas::Stroke(FaceCanvas::Curve({-kEyeX + rim, kEyeY + 0.04f}, {0, kEyeY + 0.14f},
                                                     {kEyeX - rim, kEyeY + 0.04f}),
                                   kInkWidth * 0.9f),
                kInk);
}

void FaceArt::DrawBow(FaceCanvas& canvas) {
    // A ribbon bow worn at the top left of the head.
    const Vector2 knot{-0.5f, 0.7f};
    const float turn = 28.0f;
    // Points are given relative to the knot, then turned and moved to it. DrawTopHat's helper
    // takes positions on the head instead.
    auto at = [&](Vector2 p) { return knot + p.Rotated(turn); };
    const Color ribbon{0.98f, 0.33f, 0.50f};
    const Color ribbonDark{0.78f, 0.13f, 0.32f};
    for (float side : {-1.0f, 1.0f}) {
        // Growing the triangle by 0.05 rounds its corners, since the distance outside a corner is
        // measured from the point itself. Mirroring reverses the order of the points, which
        // Polygon does not mind.
        const Shape loop = FaceCanvas::Grow(FaceCanvas::Polygon({at({side * 0.05f, 0.0f}), at({side * 0.34f, 0.19f}),
                                                                 at({side * 0.37f, -0.17f})}),
                                            0.05f);
        canvas.Inked(loop, FaceCanvas::Gradient(at({0, 0.2f}), ribbon, at({0, -0.2f}), ribbonDark), kInkWidth, kInk);
        canvas.Fill(FaceCanvas::Stroke(FaceCanvas::Curve(at({side * 0.1f, 0.02f}), at({side * 0.22f, 0.02f}),
                                                         at({side * 0.3f, 0.08f})),
                                       kInkWidth * 0.45f),
                    kInk.WithAlpha(0.5f));
    }
    // Painted after both loops so that it covers their narrow ends. The box takes the same turn as
    // the points, which keeps it square to the ribbon.
    canvas.Inked(FaceCanvas::RoundBox(knot, {0.09f, 0.1f}, 0.05f, turn), Solid(ribbon), kInkWidth, kInk);
    canvas.Fill(FaceCanvas::Circle(at({-0.02f, 0.03f}), 0.025f), kWhite.WithAlpha(0.8f));
}

void FaceArt::DrawMonocle(FaceCanvas& canvas) {
    const Color gold{0.98f, 0.78f, 0.26f};
    const Color goldDark{0.72f, 0.48f, 0.10f};
    const Vector2 c = Eye(1.0f);
    const float rim = 0.3f;
    // The chain hangs from the rim down off the right cheek.
    const std::vector<Vector2> chain = FaceCanvas::Curve(c + Vector2{0.16f, -0.26f}, {0.6f, -0.62f}, {0.95f, -0.35f}, 9);
    // Nine segments give ten points. The first lies on the rim and is skipped, which leaves nine
    // links that alternate from dark to light gold.
    for (size_t i = 1; i < chain.size(); ++i) {
        canvas.Inked(FaceCanvas::Circle(chain[i], 0.035f), Solid(i % 2 == 0 ? gold : goldDark), kInkWidth * 0.5f, kInk);
    }
    canvas.Fill(FaceCanvas::Circle(c, rim), Color{0.9f, 0.95f, 1.0f, 0.22f});
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Stroke({c + Vector2{-0.2f, -0.02f}, c + Vector2{0.02f, 0.2f}}, 0.07f),
                                      FaceCanvas::Circle(c, rim - 0.04f)),
                kWhite.WithAlpha(0.75f));
    // The wider ink ring goes first and the gold one on top of it, leaving about 0.036 of ink
    // visible on both sides of the gold.
    canvas.Outline(FaceCanvas::Circle(c, rim), kInkWidth * 1.6f, kInk);
    canvas.Outline(FaceCanvas::Circle(c, rim), kInkWidth * 0.75f,
                   gold);
    // Shades the lower right half of the rim. The ring it is cut to reaches 0.0255 either side of
    // the rim, within the gold's 0.032, so the ink borders stay untouched.
    canvas.Fill(FaceCanvas::Intersect(FaceCanvas::Circle(c, rim + kInkWidth * 0.3f),
                                      FaceCanvas::Subtract(FaceCanvas::HalfPlane(c, {1, -1}),
                                                           FaceCanvas::Circle(c, rim - kInkWidth * 0.3f))),
                goldDark.WithAlpha(0.6f));
}

}  // namespace qw
