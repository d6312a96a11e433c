/*
 * Builds crack shapes as polylines, cuts them to an outline and turns them into triangles. Lines
 * gives one of two fixed patterns made on first use; a caller feeds it through Clip, which works
 * in integer coordinates with the Clipper library, and then through Strips. The generators start
 * from constant seeds and draw in sequence, so an added or reordered draw alters the lines that
 * follow it.
 */
#include "fx/CrackPattern.h"

#include <cmath>
#include <polyclipping/clipper.hpp>
#include <random>

namespace qw {

namespace {

// Fixed-point scale for the clipper: pattern units are about one, so this
// keeps a ten-thousandth of a unit.
constexpr double kClipScale = 10000.0;

// Rounds rather than truncates, so 0.12346 becomes 1235 and comes back as 0.1235.
ClipperLib::IntPoint ToClipper(Vector2 p) {
    return {static_cast<ClipperLib::cInt>(std::lround(p.x * kClipScale)),
            static_cast<ClipperLib::cInt>(std::lround(p.y * kClipScale))};
}

Vector2 FromClipper(const ClipperLib::IntPoint& p) {
    return {static_cast<float>(p.X / kClipScale), static_cast<float>(p.Y / kClipScale)};
}

float Uniform(std::minstd_rand& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// A wandering line from `from` heading `degrees`, `steps` segments long.
CrackPattern::Polyline Wander(std::minstd_rand& random, Vector2 from, float degrees, float length, int steps,
                              float jitter) {
    CrackPattern::Polyline line{from};
    const float step = length / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // The turn adds to the heading, so the line drifts away from its first direction instead
        // of shaking around it. The result has steps + 1 points.
        degrees += Uniform(random, -jitter, jitter);
        from += Vector2(step, 0.0f).Rotated(degrees);
        line.push_back(from);
    }
    return line;
}

std::vector<CrackPattern::Polyline> MakeIce() {
    std::minstd_rand random(11);
    std::vector<CrackPattern::Polyline> lines;
    constexpr int kSpokes = 9;
    std::vector<CrackPattern::Polyline> spokes;
    for (int i = 0; i < kSpokes; ++i) {
        // Base angles are 40 degrees apart and shift by at most 12 either way, so neighbours keep
        // at least 16 degrees between them before the wander.
        const float angle = 360.0f * static_cast<float>(i) / kSpokes + Uniform(random, -12.0f, 12.0f);
        const float length = Uniform(random, 0.75f, 1.05f);
        // Four steps give points 0 to 4, so index 2 is the middle and indices 1 and 3 carry the
        // web.
        spokes.push_back(Wander(random, {0.0f, 0.0f}, angle, length, 4, 9.0f));
        // A short split off each spoke near its middle.
        const Vector2 fork = spokes.back()[2];
        lines.push_back(Wander(random, fork, angle + (i % 2 == 0 ? 35.0f : -35.0f), length * 0.35f, 2, 12.0f));
    }
    // Two broken rings of web between neighbouring spokes.
    for (const size_t at : {1u, 3u}) {
        for (int i = 0; i < kSpokes; ++i) {
            // Leaves out every third link: i = 2, 5, 8 at point 1 and i = 0, 3, 6 at point 3, so
            // the gaps do not line up.
            if ((i + static_cast<int>(at)) % 3 == 0) {
                continue;
            }
            const Vector2 a = spokes[static_cast<size_t>(i)][at];
            const Vector2 b = spokes[static_cast<size_t>((i + 1) % kSpokes)][at];
            // A factor under 1 pulls the middle of the link towards the origin and one above 1
            // pushes it out.
            const Vector2 mid = (a + b) * 0.5f * Uniform(random, 0.9f, 1.05f);
            lines.push_back({a, mid, b});
        }
    }
    lines.insert(lines.begin(), spokes.begin(), spokes.end());
    return lines;
}

std::vector<CrackPattern::Polyline> MakeDirt() {
    std::minstd_rand random(5);
    std::vector<CrackPattern::Polyline> lines;
    constexpr int kBranches = 5;
    for (int i = 0; i < kBranches; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / kBranches + Uniform(random, -25.0f, 25.0f);
        const CrackPattern::Polyline main = Wander(random, {0.0f, 0.0f}, angle, Uniform(random, 0.7f, 1.0f), 7, 38.0f);
        lines.push_back(main);
        lines.push_back(Wander(random, main[3], angle + Uniform(random, -70.0f, 70.0f), 0.35f, 4, 40.0f));
    }
    return lines;
}

}  // namespace

const std::vector<CrackPattern::Polyline>& CrackPattern::Lines(Kind kind) {
    // Function statics: built once at the first call, and the returned reference stays valid
    // afterwards.
    static const std::vector<Polyline> ice = MakeIce();
    static const std::vector<Polyline> dirt = MakeDirt();
    return kind == Kind::Ice ? ice : dirt;
}

float CrackPattern::Width(Kind kind) { return kind == Kind::Ice ? 0.045f : 0.08f; }

std::vector<CrackPattern::Polyline> CrackPattern::Clip(const std::vector<Polyline>& lines,
                                                       const std::vector<Vector2>& outline) {
    ClipperLib::Clipper clipper;
    for (const Polyline& line : lines) {
        ClipperLib::Path path;
        for (const Vector2 p : line) {
            path.push_back(ToClipper(p));
        }
        // The false marks the path as open, so it is cut as a line and not filled as a polygon.
        clipper.AddPath(path, ClipperLib::ptSubject, false);
    }
    ClipperLib::Path clip;
    for (const Vector2 p : outline) {
        clip.push_back(ToClipper(p));
    }
    std::vector<Polyline> out;
    if (clip.size() < 3 || !clipper.AddPath(clip, ClipperLib::ptClip, true)) {
        return out;
    }
    // Clipper returns open paths through a PolyTree; its plain path list cannot take them.
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths open;
    ClipperLib::OpenPathsFromPolyTree(tree, open);
    for (const ClipperLib::Path& path : open) {
        if (path.size() < 2) {
            continue;
        }
        Polyline line;
        for (const ClipperLib::IntPoint& p : path) {
            line.push_back(FromClipper(p));
        }
        out.push_back(std::move(line));
    }
    return out;
}

CrackPattern::Mesh CrackPattern::Strips(const std::vector<Polyline>& lines, float width) {
    Mesh mesh;
    const float half = width * 0.5f;
    for (const Polyline& line : lines) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vector2 a = line[i], b = line[i + 1];
            const Vector2 along = (b - a).Normalized();
            // Two equal points give no direction to widen across.
            if (along == Vector2()) {
                continue;
            }
            // Inner joints overlap by half a width so bends show no notch;
            // the line's own ends stay where the clipper put them.
            const Vector2 start = i > 0 ? a - along * half : a;
            const Vector2 end = i + 2 < line.size() ? b + along * half : b;
            // The tips keep 0.35 of the width: at width 0.08 the half width falls from 0.04 to
            // 0.014. A line of one segment tapers at both ends.
            const float startHalf = i == 0 ? half * 0.35f : half;
            const float endHalf = i + 2 == line.size() ? half * 0.35f : half;
            const Vector2 side(-along.y, along.x);
            const auto first = static_cast<int>(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(), {start - side * startHalf, end - side * endHalf,
                                                       end + side * endHalf, start + side * startHalf});
            // Two triangles share the corners 0 and 2 of the quad.
            for (const int k : {0, 1, 2, 0, 2, 3}) {
                mesh.indices.push_back(first + k);
            }
        }
    }
    return mesh;
}

}  // namespace qw
