/*
 * Names each modifier's icon and turns such a name back into a vector shape, so an image needs
 * only a string to show one. IconName and Shape share the prefix and the modifier's text name, and
 * Draw builds the picture from strokes, circles and polygons. The drawing points lie between -1
 * and 1 on both axes, with larger y towards the top.
 */
#include "ui/ModIcons.h"

#include <vector>

namespace qw {

namespace {

using FC = FaceCanvas;
using Shape = FaceCanvas::Shape;

// An arrow from `from` to `to` with its head at `to`.
Shape Arrow(Vector2 from, Vector2 to, float width) {
    // The ends must differ, since their difference gives the direction and, turned a quarter, the
    // side of the head.
    const Vector2 d = (to - from).Normalized();
    const Vector2 side{-d.y, d.x};
    // The shaft stops where the head begins, so its blunt end cannot show beside the tip. For
    // width 0.12 and a tip at y 0.88 pointing up, the base lies at 0.568 and the head reaches
    // 0.228 to either side.
    const Vector2 base = to - d * (width * 2.6f);
    return FC::Union(FC::Stroke({from, base}, width),
                     FC::Polygon({to, base + side * (width * 1.9f), base - side * (width * 1.9f)}));
}

// The mark is centred on y: at 0.35 pointing up, its ends sit at 0.19 and its tip at 0.51.
Shape Chevron(float y, bool up) {
    const float tip = up ? 0.32f : -0.32f;
    return FC::Stroke({{-0.5f, y - tip * 0.5f}, {0.0f, y + tip * 0.5f}, {0.5f, y - tip * 0.5f}}, 0.17f);
}

Shape Ball(Vector2 centre, float radius) { return FC::Circle(centre, radius); }

Shape Draw(ModType mod) {
    switch (mod) {
        case ModType::TrajectoryPowerIncrease_10: {
            const Shape arrow = Arrow({-0.7f, -0.7f}, {0.45f, 0.45f}, 0.14f);
            const Shape plus = FC::Union(FC::Stroke({{0.35f, -0.55f}, {0.85f, -0.55f}}, 0.13f),
                                         FC::Stroke({{0.6f, -0.8f}, {0.6f, -0.3f}}, 0.13f));
            return FC::Union(arrow, plus);
        }
        case ModType::Tiny:
            // Cutting the smaller disc out of the larger leaves a ring 0.13 thick, and the ball's
            // lowest point, -0.68, stays just inside it.
            return FC::Union(FC::Subtract(FC::Circle({0, 0}, 0.85f), FC::Circle({0, 0}, 0.72f)), Ball({0, -0.38f}, 0.3f));
        case ModType::ZeroGravity: {
            const Shape arrow = Arrow({0, 0.1f}, {0, -0.85f}, 0.12f);
            // The slash strikes out the downward arrow, crossing its shaft at about y -0.33.
            return FC::Union(FC::Union(Ball({0, 0.55f}, 0.3f), arrow), FC::Stroke({{-0.55f, -0.7f}, {0.55f, 0.05f}}, 0.12f));
        }
        case ModType::WeakGravity:
            return FC::Union(Ball({0, 0.45f}, 0.34f), Chevron(-0.45f, false));
        case ModType::StrongGravity:
            return FC::Union(Ball({0, 0.58f}, 0.3f), FC::Union(Chevron(-0.05f, false), Chevron(-0.55f, false)));
        case ModType::SquarePlayer:
            return FC::RoundBox({0, 0}, {0.7f, 0.7f}, 0.14f);
        case ModType::TrianglePlayer:
            return FC::Polygon({{0, 0.8f}, {0.82f, -0.65f}, {-0.82f, -0.65f}});
        case ModType::LongTrail: {
            std::vector<Vector2> wave = FC::Curve({-0.9f, -0.2f}, {-0.45f, 0.55f}, {0.0f, -0.05f});
            const std::vector<Vector2> more = FC::Curve({0.0f, -0.05f}, {0.35f, -0.5f}, {0.55f, 0.1f});
            // The second curve starts at the first one's end point, so its first point is skipped
            // to keep the join from appearing twice.
            wave.insert(wave.end(), more.begin() + 1, more.end());
            return FC::Union(FC::Stroke(wave, 0.04f, 0.14f), Ball({0.62f, 0.18f}, 0.26f));
        }
        case ModType::WideTrail:
            return FC::Union(FC::Stroke({{-0.9f, -0.55f}, {0.3f, 0.15f}}, 0.2f, 0.46f), Ball({0.5f, 0.3f}, 0.32f));
        case ModType::DoubleJump:
            return FC::Union(Chevron(0.35f, true), Chevron(-0.25f, true));
        case ModType::SlowTargetting: {
            // An hourglass.
            const Shape glass = FC::Union(FC::Polygon({{-0.5f, 0.7f}, {0.5f, 0.7f}, {0.06f, 0.0f}, {-0.06f, 0.0f}}),
                                          FC::Polygon({{-0.06f, 0.0f}, {0.06f, 0.0f}, {0.5f, -0.7f}, {-0.5f, -0.7f}}));
            return FC::Union(glass, FC::Union(FC::RoundBox({0, 0.8f}, {0.62f, 0.08f}, 0.04f), FC::RoundBox({0, -0.8f}, {0.62f, 0.08f}, 0.04f)));
        }
        case ModType::ReverseGravity:
            return FC::Union(Ball({0, -0.55f}, 0.3f), Arrow({0, -0.15f}, {0, 0.88f}, 0.12f));
        case ModType::None:
            break;
    }
    // A plain dot stands in for a modifier without a case; Shape turns None away before it gets
    // here.
    return FC::Circle({0, 0}, 0.2f);
}

}  // namespace

std::string ModIcons::IconName(ModType mod) { return "mod_" + std::string(ModTypeName(mod)); }

// Gives nothing for a name without the prefix, one that does not parse, or None, so callers must
// check the result.
std::optional<FaceCanvas::Shape> ModIcons::Shape(const std::string& iconName) {
    static const std::string prefix = "mod_";
    if (!iconName.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::optional<ModType> mod = ParseModType(iconName.substr(prefix.size()));
    if (!mod || *mod == ModType::None) {
        return std::nullopt;
    }
    return Draw(*mod);
}

}  // namespace qw
