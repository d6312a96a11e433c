/*
 * Builds pictures from shapes, which are functions giving a point's distance to an outline
 * (negative inside), paints them on a FaceCanvas and turns the pixels into textures. Panel, Shadow
 * and Icon take the same path: clamp the size, look for the picture in the shared cache, and on a
 * miss draw it and hand it to Remember. IconShape is the single list of icon names, so HasIcon and
 * Icon agree on what exists. The clamping has to come before the key is made, or one picture would
 * be stored under several sizes.
 */
#include "ui/UIArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"
#include "player/FaceCanvas.h"
#include "ui/ModIcons.h"

namespace qw {

// Keyed by name and pixel size, so the same icon at 32 and at 33 pixels is two textures. Entries
// stay until Clear, however long they go unasked for.
std::map<std::pair<std::string, int>, std::shared_ptr<Texture>> UIArt::s_cache;

namespace {

using Shape = FaceCanvas::Shape;
const Color kWhite = Color::White();

// Ten corners alternate between the outer and inner radius in steps of 36 degrees, starting at the
// top. With an outer radius of 0.98 the tips would reach from 0.98 down to -0.79; the shift of
// 0.06 makes that 0.92 to -0.85, which sits closer to the middle of the box.
Shape Star(float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - 0.06f);
    }
    return FaceCanvas::Polygon(std::move(points));
}

// The handle starts at (0.27, -0.27), about 0.59 from the ring's centre and so just inside its
// outer radius of 0.6, which joins the two without reaching into the glass.
Shape Magnifier() {
    const Shape ring = FaceCanvas::Subtract(FaceCanvas::Circle({-0.15f, 0.15f}, 0.6f), FaceCanvas::Circle({-0.15f, 0.15f}, 0.42f));
    return FaceCanvas::Union(ring, FaceCanvas::Stroke({{0.27f, -0.27f}, {0.78f, -0.78f}}, 0.26f));
}

// The direction must have a length of about 1, because it is not normalised and scales both the
// length and the width. For the tip (0.8, 0), direction (1, 0), length 0.65 and half width 0.52,
// the base corners are (0.15, 0.52) and (0.15, -0.52).
Shape ArrowHead(Vector2 tip, Vector2 direction, float length, float halfWidth) {
    const Vector2 side{-direction.y, direction.x};
    const Vector2 base = tip - direction * length;
    return FaceCanvas::Polygon({tip, base + side * halfWidth, base - side * halfWidth});
}

// Icons in a box from -1 to 1, y up.
std::optional<Shape> IconShape(const std::string& name) {
    using FC = FaceCanvas;
    // Names are compared from top to bottom and the first match returns. Boxes are given by centre
    // and half size, so this bar reaches from -0.62 to 0.62 in height.
    if (name == "pause") {
        return FC::Union(FC::RoundBox({-0.33f, 0}, {0.17f, 0.62f}, 0.07f), FC::RoundBox({0.33f, 0}, {0.17f, 0.62f}, 0.07f));
    }
    if (name == "play") {
        return FC::Polygon({{-0.45f, 0.7f}, {0.7f, 0.0f}, {-0.45f, -0.7f}});
    }
    if (name == "home") {
        const Shape roof = FC::Polygon({{-0.9f, 0.05f}, {0.0f, 0.85f}, {0.9f, 0.05f}});
        // The body's top edge at 0.08 overlaps the roof's base at 0.05, so no seam shows. The door
        // reaches down to -0.85, past the body's bottom at -0.82, and is therefore open below.
        const Shape body = FC::RoundBox({0, -0.37f}, {0.58f, 0.45f}, 0.06f);
        return FC::Subtract(FC::Union(roof, body), FC::RoundBox({0, -0.55f}, {0.17f, 0.3f}, 0.05f));
    }
    if (name == "map") {
        Shape sheet = FC::Polygon({{-0.85f, 0.6f}, {-0.28f, 0.8f}, {0.28f, 0.6f}, {0.85f, 0.8f}, {0.85f, -0.6f},
                                   {0.28f, -0.8f}, {-0.28f, -0.6f}, {-0.85f, -0.8f}});
        // The folds are cut at x = -0.28 and x = 0.28, where the sheet's outline bends; moving a
        // bend means moving its cut too.
        sheet = FC::Subtract(sheet, FC::Stroke({{-0.28f, 0.72f}, {-0.28f, -0.68f}}, 0.09f));
        return FC::Subtract(sheet, FC::Stroke({{0.28f, 0.68f}, {0.28f, -0.72f}}, 0.09f));
    }
    if (name == "zoom_in") {
        // The plus is centred on (-0.15, 0.15), the centre of Magnifier's ring, and has to move
        // along with it. The minus of zoom_out is its horizontal bar.
        const Shape cross = FC::Union(FC::Stroke({{-0.38f, 0.15f}, {0.08f, 0.15f}}, 0.13f),
                                      FC::Stroke({{-0.15f, 0.38f}, {-0.15f, -0.08f}}, 0.13f));
        return FC::Union(Magnifier(), cross);
    }
    if (name == "zoom_out") {
        return FC::Union(Magnifier(), FC::Stroke({{-0.38f, 0.15f}, {0.08f, 0.15f}}, 0.13f));
    }
    if (name == "hint") {
        const Shape bulb = FC::Union(FC::Circle({0, 0.25f}, 0.55f), FC::RoundBox({0, -0.3f}, {0.26f, 0.25f}, 0.05f));
        // The two bands span -0.73 to -0.59 and -0.92 to -0.78, which leaves narrow gaps below the
        // bulb's neck at -0.55 and between the bands.
        const Shape base = FC::Union(FC::RoundBox({0, -0.66f}, {0.24f, 0.07f}, 0.05f), FC::RoundBox({0, -0.85f}, {0.16f, 0.07f}, 0.05f));
        return FC::Union(FC::Subtract(bulb, FC::Stroke({{-0.3f, 0.33f}, {-0.12f, 0.62f}}, 0.1f)), base);
    }
    if (name == "pen") {
        // A pencil drawn at a slant: its shaft, and the sharpened tip.
        const Shape shaft = FC::Stroke({{0.62f, 0.62f}, {-0.28f, -0.28f}}, 0.3f);
        const Shape tip = FC::Union(FC::Stroke({{-0.36f, -0.36f}, {-0.66f, -0.66f}}, 0.12f),
                                    FC::Stroke({{-0.3f, -0.3f}, {-0.52f, -0.52f}}, 0.22f));
        return FC::Union(shaft, tip);
    }
    if (name == "retry") {
        const Shape arc = FC::Stroke(FC::Arc({0, 0}, {0.62f, 0.62f}, 75.0f, 350.0f, 24), 0.22f);
        // The head sits at the arc's 75 degree end, so this angle must equal the arc's first one.
        // That end is at about (0.16, 0.60), and (0.97, -0.26) is the clockwise tangent there, so
        // the arrow points into the gap the arc leaves open.
        const float a = 75.0f * std::numbers::pi_v<float> / 180.0f;
        const Vector2 end{0.62f * std::cos(a), 0.62f * std::sin(a)};
        return FC::Union(arc, ArrowHead(end + Vector2{0.38f, -0.1f}, Vector2{0.97f, -0.26f}, 0.5f, 0.32f));
    }
    if (name == "next") {
        // The shaft runs to 0.3 while the head's base lies at 0.15, so they overlap. The previous
        // icon is the same picture with x negated, which lets Mirror swap the two.
        return FC::Union(FC::Stroke({{-0.7f, 0}, {0.3f, 0}}, 0.24f), ArrowHead({0.8f, 0}, {1, 0}, 0.65f, 0.52f));
    }
    if (name == "previous") {
        return FC::Union(FC::Stroke({{0.7f, 0}, {-0.3f, 0}}, 0.24f), ArrowHead({-0.8f, 0}, {-1, 0}, 0.65f, 0.52f));
    }
    if (name == "share") {
        Shape s = FC::Union(FC::Stroke({{0.5f, 0.55f}, {-0.5f, 0}, {0.5f, -0.55f}}, 0.12f), FC::Circle({0.5f, 0.55f}, 0.24f));
        return FC::Union(FC::Union(s, FC::Circle({-0.5f, 0}, 0.24f)), FC::Circle({0.5f, -0.55f}, 0.24f));
    }
    if (name == "star") {
        return Star(0.98f, 0.42f);
    }
    if (name == "star_outline") {
        // Growing by a negative amount shrinks the star, so the cut leaves a band inside the full
        // star's edge. Both star icons thus have the same outer size and can replace each other in
        // place.
        return FC::Subtract(Star(0.98f, 0.42f), FC::Grow(Star(0.98f, 0.42f), -0.16f));
    }
    if (name == "close") {
        return FC::Union(FC::Stroke({{-0.55f, 0.55f}, {0.55f, -0.55f}}, 0.24f), FC::Stroke({{-0.55f, -0.55f}, {0.55f, 0.55f}}, 0.24f));
    }
    if (name == "menu") {
        Shape bars = FC::RoundBox({0, 0.5f}, {0.7f, 0.1f}, 0.08f);
        bars = FC::Union(bars, FC::RoundBox({0, 0}, {0.7f, 0.1f}, 0.08f));
        return FC::Union(bars, FC::RoundBox({0, -0.5f}, {0.7f, 0.1f}, 0.08f));
    }
    if (name == "timer") {
        const Shape ring = FC::Subtract(FC::Circle({0, -0.1f}, 0.72f), FC::Circle({0, -0.1f}, 0.55f));
        const Shape hand = FC::Stroke({{0, -0.1f}, {0, 0.3f}}, 0.13f);
        return FC::Union(FC::Union(ring, hand), FC::RoundBox({0, 0.77f}, {0.17f, 0.1f}, 0.04f));
    }
    if (name == "jumps") {
        const Shape path = FC::Stroke(FC::Curve({-0.75f, -0.7f}, {-0.55f, 0.55f}, {0.25f, 0.45f}), 0.2f);
        // The head's base falls at about (0.21, 0.47), next to the curve's last point (0.25,
        // 0.45), which joins path and head.
        return FC::Union(path, ArrowHead({0.8f, 0.35f}, {0.98f, -0.2f}, 0.6f, 0.4f));
    }
    if (name == "collectable") {
        return FC::Polygon({{0, 0.85f}, {0.65f, 0.2f}, {0, -0.85f}, {-0.65f, 0.2f}});
    }
    if (name == "height") {
        return FC::Union(FC::Polygon({{-0.9f, -0.7f}, {-0.2f, 0.55f}, {0.2f, -0.05f}, {0.4f, 0.25f}, {0.9f, -0.7f}}),
                         FC::Stroke({{-0.2f, 0.55f}, {-0.2f, 0.9f}}, 0.08f));
    }
    if (name == "music") {
        // Two joined quavers.
        Shape notes = FC::Union(FC::Ellipse({-0.42f, -0.52f}, {0.26f, 0.2f}), FC::Ellipse({0.48f, -0.38f}, {0.26f, 0.2f}));
        // The right stem is the left one moved up by 0.14, and the beam rises by the same 0.14, so
        // both stem tops end inside the beam.
        notes = FC::Union(notes, FC::Stroke({{-0.2f, -0.5f}, {-0.2f, 0.62f}}, 0.12f));
        notes = FC::Union(notes, FC::Stroke({{0.7f, -0.36f}, {0.7f, 0.76f}}, 0.12f));
        return FC::Union(notes, FC::Polygon({{-0.26f, 0.5f}, {0.76f, 0.64f}, {0.76f, 0.88f}, {-0.26f, 0.74f}}));
    }
    if (name == "sound") {
        const Shape speaker = FC::Polygon({{-0.8f, 0.26f}, {-0.42f, 0.26f}, {0.05f, 0.68f}, {0.05f, -0.68f}, {-0.42f, -0.26f}, {-0.8f, -0.26f}});
        // Both waves are centred on x = 0.05, the speaker's front edge, and so appear to spread
        // from it.
        const Shape wave1 = FC::Stroke(FC::Arc({0.05f, 0}, {0.34f, 0.34f}, -50.0f, 50.0f, 10), 0.11f);
        const Shape wave2 = FC::Stroke(FC::Arc({0.05f, 0}, {0.66f, 0.66f}, -50.0f, 50.0f, 14), 0.11f);
        return FC::Union(speaker, FC::Union(wave1, wave2));
    }
    if (name == "language") {
        // A globe: its rim, the equator and a meridian.
        Shape globe = FC::Subtract(FC::Circle({0, 0}, 0.82f), FC::Circle({0, 0}, 0.7f));
        globe = FC::Union(globe, FC::Subtract(FC::Ellipse({0, 0}, {0.42f, 0.82f}), FC::Ellipse({0, 0}, {0.3f, 0.7f})));
        // The lines end within the rim's thickness: the equator at 0.76 lies between the radii 0.7
        // and 0.82. The two parallels stop at 0.62 because the rim is narrower at their height.
        globe = FC::Union(globe, FC::Stroke({{-0.76f, 0}, {0.76f, 0}}, 0.11f));
        globe = FC::Union(globe, FC::Stroke({{-0.62f, 0.42f}, {0.62f, 0.42f}}, 0.09f));
        return FC::Union(globe, FC::Stroke({{-0.62f, -0.42f}, {0.62f, -0.42f}}, 0.09f));
    }
    if (name == "info") {
        const Shape ring = FC::Subtract(FC::Circle({0, 0}, 0.84f), FC::Circle({0, 0}, 0.7f));
        return FC::Union(FC::Union(ring, FC::Circle({0, 0.38f}, 0.11f)), FC::RoundBox({0, -0.16f}, {0.09f, 0.33f}, 0.04f));
    }
    if (name == "mail") {
        const Shape sheet = FC::Subtract(FC::RoundBox({0, 0}, {0.84f, 0.58f}, 0.1f), FC::RoundBox({0, 0}, {0.72f, 0.46f}, 0.04f));
        return FC::Union(sheet, FC::Stroke({{-0.74f, 0.46f}, {0, -0.1f}, {0.74f, 0.46f}}, 0.11f));
    }
    if (name == "web") {
        // A browser window: its frame, the address bar and the page's lines.
        Shape window = FC::Subtract(FC::RoundBox({0, 0}, {0.86f, 0.7f}, 0.12f), FC::RoundBox({0, -0.14f}, {0.74f, 0.46f}, 0.04f));
        window = FC::Union(window, FC::Stroke({{-0.5f, -0.02f}, {0.5f, -0.02f}}, 0.1f));
        return FC::Union(window, FC::Stroke({{-0.5f, -0.3f}, {0.2f, -0.3f}}, 0.1f));
    }
    if (name == "reset") {
        // A bin: lid, handle and body with two grooves.
        Shape bin = FC::Subtract(FC::Polygon({{-0.55f, 0.42f}, {0.55f, 0.42f}, {0.45f, -0.82f}, {-0.45f, -0.82f}}),
                                 FC::Union(FC::Stroke({{-0.18f, 0.22f}, {-0.15f, -0.6f}}, 0.1f), FC::Stroke({{0.18f, 0.22f}, {0.15f, -0.6f}}, 0.1f)));
        // Lid and handle are joined after the grooves are cut. The handle's hole is taken from the
        // handle alone, because it reaches down to 0.63 and would otherwise nick the lid, whose
        // top is at 0.66.
        bin = FC::Union(bin, FC::RoundBox({0, 0.58f}, {0.72f, 0.08f}, 0.04f));
        return FC::Union(bin, FC::Subtract(FC::RoundBox({0, 0.74f}, {0.24f, 0.14f}, 0.06f), FC::RoundBox({0, 0.7f}, {0.13f, 0.07f}, 0.02f)));
    }
    // Asked after the names above and before those below: a mod icon cannot replace "pause", but
    // it would take precedence over "disc" or "gear".
    if (auto mod = ModIcons::Shape(name)) {
        return mod;
    }
    if (name == "disc") {
        return FC::Circle({0, 0}, 0.98f);
    }
    if (name == "slash") {
        return FC::Stroke({{-0.78f, 0.78f}, {0.78f, -0.78f}}, 0.16f);
    }
    if (name == "check") {
        return FC::Stroke({{-0.7f, 0.02f}, {-0.22f, -0.5f}, {0.72f, 0.55f}}, 0.24f);
    }
    if (name == "none") {
        return FC::Union(FC::Subtract(FC::Circle({0, 0}, 0.7f), FC::Circle({0, 0}, 0.56f)), FC::Stroke({{-0.5f, -0.5f}, {0.5f, 0.5f}}, 0.14f));
    }
    if (name == "gear") {
        // Six broad teeth with wide gaps and a large hole, so it reads as a cog when small.
        Shape gear = FC::Circle({0, 0}, 0.62f);
        for (int i = 0; i < 3; ++i) {
            // A bar through the centre makes two opposite teeth, so three bars at 0, 60 and 120
            // degrees give six. The hole is cut after the loop, since the bars would fill it
            // again.
            gear = FC::Union(gear, FC::RoundBox({0, 0}, {0.9f, 0.2f}, 0.06f, 60.0f * static_cast<float>(i)));
        }
        return FC::Subtract(gear, FC::Circle({0, 0}, 0.3f));
    }
    if (name == "appearance") {
        // A top hat.
        const Shape crown = FC::RoundBox({0, 0.2f}, {0.42f, 0.5f}, 0.06f);
        const Shape brim = FC::RoundBox({0, -0.36f}, {0.82f, 0.1f}, 0.08f);
        // The hat band is a gap from -0.18 to -0.06. Its half width of 0.44 exceeds the crown's
        // 0.42, so it cuts right through the sides.
        return FC::Subtract(FC::Union(crown, brim), FC::RoundBox({0, -0.12f}, {0.44f, 0.06f}, 0.0f));
    }
    if (name == "mods") {
        // Three sliders.
        Shape sliders = FC::Stroke({{-0.8f, 0.5f}, {0.8f, 0.5f}}, 0.09f);
        sliders = FC::Union(sliders, FC::Stroke({{-0.8f, 0}, {0.8f, 0}}, 0.09f));
        sliders = FC::Union(sliders, FC::Stroke({{-0.8f, -0.5f}, {0.8f, -0.5f}}, 0.09f));
        sliders = FC::Union(sliders, FC::Circle({0.35f, 0.5f}, 0.19f));
        sliders = FC::Union(sliders, FC::Circle({-0.4f, 0}, 0.19f));
        return FC::Union(sliders, FC::Circle({0.1f, -0.5f}, 0.19f));
    }
    // Icon turns this into nullptr and HasIcon into false.
    return std::nullopt;
}

// Expects that the caller has just missed in the cache: emplace keeps an existing entry, and the
// new texture would then be returned without being stored.
std::shared_ptr<Texture> Remember(std::map<std::pair<std::string, int>, std::shared_ptr<Texture>>& cache,
                                  std::pair<std::string, int> key, PixelBuffer pixels) {
    // The label, for example "ui play 32", is made before the key is moved into the cache.
    auto texture = Texture::Create(std::move(pixels), "ui " + key.first + " " + std::to_string(key.second));
    cache.emplace(std::move(key), texture);
    return texture;
}

}  // namespace

// For a radius of 10, half is 12 and the canvas is 24 pixels square at one pixel per unit.
// Nine-slice borders of 11 on both sides leave 2 plain pixels in the middle.
std::shared_ptr<Texture> UIArt::Panel(int radius) {
    radius = std::max(radius, 1);
    // The "#" keeps this key apart from the icon names, which share the cache.
    const auto key = std::make_pair(std::string("#panel"), radius);
    if (auto found = s_cache.find(key); found != s_cache.end()) {
        return found->second;
    }
    // Two texels of plain middle between the corners, for the stretched slices to sample.
    const float half = static_cast<float>(radius) + 2.0f;
    FaceCanvas canvas(Rect{-half, -half, 2 * half, 2 * half}, 1.0f);
    canvas.Fill(FaceCanvas::RoundBox({0, 0}, {half, half}, static_cast<float>(radius)), kWhite);
    return Remember(s_cache, key, canvas.Pixels());
}

std::shared_ptr<Texture> UIArt::Shadow(int radius, int softness) {
    radius = std::max(radius, 1);
    softness = std::max(softness, 1);
    // The key has room for one number, so the softness goes into the name: softness 8 and radius
    // 10 give "#shadow8" and 10.
    const auto key = std::make_pair("#shadow" + std::to_string(softness), radius);
    if (auto found = s_cache.find(key); found != s_cache.end()) {
        return found->second;
    }
    const float inner = static_cast<float>(radius) + 2.0f;
    // The texture has to hold the body and the fall-off around it: radius 10 with softness 8 gives
    // half 20, a picture of 40 by 40 pixels.
    const float half = inner + static_cast<float>(softness);
    const Shape body = FaceCanvas::RoundBox({0, 0}, {inner, inner}, static_cast<float>(radius));
    const float soft = static_cast<float>(softness);
    FaceCanvas canvas(Rect{-half, -half, 2 * half, 2 * half}, 1.0f);
    canvas.Fill(FaceCanvas::Grow(body, soft), [body, soft](Vector2 p) {
        // Darkest under the panel's edge, fading out smoothly beyond it.
        const float t = Clamp01((body(p) + soft * 0.25f) / (soft * 1.25f));
        const float fade = 1.0f - t * t * (3.0f - 2.0f * t);
        return Color(0, 0, 0, 0.32f * fade);
    });
    return Remember(s_cache, key, canvas.Pixels());
}

// Builds the shape to find out, but paints nothing and leaves the cache alone.
bool UIArt::HasIcon(const std::string& name) { return IconShape(name).has_value(); }

// A name other than the two arrows comes back as the caller's own reference, so the result must
// not outlive the argument. Mirroring twice gives the first name again.
const std::string& UIArt::Mirror(const std::string& name) {
    static const std::string next = "next";
    static const std::string previous = "previous";
    if (name == next) {
        return previous;
    }
    return name == previous ? next : name;
}

std::shared_ptr<Texture> UIArt::Icon(const std::string& name, int size) {
    size = std::max(size, 4);
    const auto key = std::make_pair(name, size);
    if (auto found = s_cache.find(key); found != s_cache.end()) {
        return found->second;
    }
    const auto shape = IconShape(name);
    if (!shape) {
        // Unknown names are not remembered, so asking again walks through the names again.
        return nullptr;
    }
    // The icon box is 2 units wide, hence half the size as pixels per unit: size 32 gives 16 per
    // unit and a 32 pixel square.
    FaceCanvas canvas(Rect{-1, -1, 2, 2}, static_cast<float>(size) * 0.5f);
    canvas.Fill(*shape, kWhite);
    return Remember(s_cache, key, canvas.Pixels());
}

// Drops the cache's references; a texture that a holder still shares lives on, and the next
// request draws a new one beside it.
void UIArt::Clear() { s_cache.clear(); }

}  // namespace qw
