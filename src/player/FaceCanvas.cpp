/*
 * Paints shapes with smooth edges into a small pixel grid. A shape is a function giving the
 * distance from a point to its edge, negative inside, so shapes combine by simple arithmetic on
 * those values. Fill, Outline and Inked all go through PaintDistance, which turns distance into
 * coverage and blends each touched pixel over what is there. Colours are kept multiplied by their
 * alpha until Pixels converts them to bytes.
 */
#include "player/FaceCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qw {

namespace {

// Gives how far along the segment the nearest point lies, from 0 at a to 1 at b. A segment of no
// length gives 0, which avoids dividing by zero.
float SegmentParameter(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    return len2 > 1e-12f ? Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
}

// Clamps before rounding, so values outside 0 to 1 cannot wrap around; 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// FaceArt::Draw uses this for the texture and the constructor for the grid, so the two sizes
// agree. The least is one pixel.
int FaceCanvas::PixelsFor(float units, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

// The grid is sized from m_width and m_height, so the class must declare those two before it:
// members are set in the order of declaration.
FaceCanvas::FaceCanvas(Rect area, float pixelsPerUnit)
    : m_area(area),
      m_pixelsPerUnit(pixelsPerUnit),
      m_width(PixelsFor(area.width, pixelsPerUnit)),
      m_height(PixelsFor(area.height, pixelsPerUnit)),
      m_premultiplied(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), Color::Clear()) {}

// Half coverage of opaque white on an empty pixel stores 0.5 in all four channels, which Pixels
// later divides back to white at half alpha.
void FaceCanvas::Blend(int index, Color color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    Color& dst = m_premultiplied[static_cast<size_t>(index)];
    const float keep = 1.0f - a;
    dst = {color.r * a + dst.r * keep, color.g * a + dst.g * keep, color.b * a + dst.b * keep, a + dst.a * keep};
}

// The coverage function takes a distance in pixels and must be zero further than reach from
// centre, because blocks outside that range are skipped.
void FaceCanvas::PaintDistance(const std::function<float(float)>& coverage, float centre, float reach,
                               const Shape& shape, const Paint& paint) {
    constexpr int kBlock = 8;
    // Distances are close bounds, not exact: a pixel of slack on top of the
    // block's half diagonal.
    const float blockReach = kBlock * 0.7072f + 1.0f;
    const float unitsPerPixel = 1.0f / m_pixelsPerUnit;
    auto at = [&](float px, float py) {
        // Rows run top first; drawing units have y up.
        return Vector2{m_area.x + px * unitsPerPixel, m_area.y + m_area.height - py * unitsPerPixel};
    };
    for (int by = 0; by < m_height; by += kBlock) {
        for (int bx = 0; bx < m_width; bx += kBlock) {
            const float d = shape(at(bx + kBlock * 0.5f, by + kBlock * 0.5f)) * m_pixelsPerUnit;
            // One sample at the middle speaks for the whole block. An outline 5.6 pixels wide has
            // a reach of 3.3, so blocks more than about 9.96 pixels from the edge are passed over.
            // This holds only while a shape's value changes no faster than real distance; a
            // steeper one would lose whole blocks.
            if (std::fabs(d - centre) > reach + blockReach) {
                continue;
            }
            // The last block may hang over the edge: with 106 rows it starts at 104 and has two
            // rows left.
            for (int y = by; y < std::min(by + kBlock, m_height); ++y) {
                for (int x = bx; x < std::min(bx + kBlock, m_width); ++x) {
                    const Vector2 p = at(x + 0.5f, y + 0.5f);
                    const float c = coverage(shape(p) * m_pixelsPerUnit);
                    if (c > 0.0f) {
                        Blend(y * m_width + x, paint(p), c);
                    }
                }
            }
        }
    }
}

void FaceCanvas::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vector2) { return color; });
}

// Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside,
// which smooths the edge over one pixel.
void FaceCanvas::Fill(const Shape& shape, const Paint& paint) {
    // Inside, down to any depth, counts as within reach of the edge.
    PaintDistance([](float d) { return Clamp01(0.5f - d); }, -1e6f, 1e6f + 0.5f, shape, paint);
}

// Taking the absolute distance makes the band straddle the edge, half of the width on each side.
void FaceCanvas::Outline(const Shape& shape, float width, Color color) {
    const float halfPixels = width * 0.5f * m_pixelsPerUnit;
    PaintDistance([halfPixels](float d) { return Clamp01(0.5f - (std::fabs(d) - halfPixels)); }, 0.0f,
                  halfPixels + 0.5f, shape, [color](Vector2) { return color; });
}

// The ink is a full, larger shape under the paint, not a ring, so a translucent paint would show
// ink through it. With a width of 0.1 the outline covers 0.05 on each side of the edge.
void FaceCanvas::Inked(const Shape& shape, const Paint& paint, float inkWidth, Color ink) {
    Fill(Grow(shape, inkWidth * 0.5f), ink);
    Fill(Grow(shape, -inkWidth * 0.5f), paint);
}

PixelBuffer FaceCanvas::Pixels() const {
    PixelBuffer out(m_width, m_height);
    uint8_t* px = out.data();
    for (const Color& c : m_premultiplied) {
        // Undoes the multiplication by alpha. An empty pixel has nothing to divide by and comes
        // out as four zeros.
        const float inv = c.a > 1e-6f ? 1.0f / c.a : 0.0f;
        px[0] = ToByte(c.r * inv);
        px[1] = ToByte(c.g * inv);
        px[2] = ToByte(c.b * inv);
        px[3] = ToByte(c.a);
        px += 4;
    }
    return out;
}

FaceCanvas::Shape FaceCanvas::Circle(Vector2 centre, float radius) {
    return [centre, radius](Vector2 p) { return Vector2::Distance(p, centre) - radius; };
}

FaceCanvas::Shape FaceCanvas::Ellipse(Vector2 centre, Vector2 radii) {
    // A close bound of the true distance that is exact on the axes.
    return [centre, radii](Vector2 p) {
        const Vector2 q = p - centre;
        // On an axis the result is exact: with radii 0.2 and 0.25, a point 0.4 to the right has k0
        // = 2 and k1 = 10, giving 0.2. At the centre k1 is zero, so the smaller radius is used
        // instead. Both radii must be above zero.
        const float k0 = Vector2{q.x / radii.x, q.y / radii.y}.Magnitude();
        const float k1 = Vector2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Magnitude();
        return k1 > 1e-9f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
    };
}

FaceCanvas::Shape FaceCanvas::RoundBox(Vector2 centre, Vector2 halfSize, float cornerRadius, float degrees) {
    return [=](Vector2 p) {
        // Turning the point backwards stands in for turning the box. The half size includes the
        // rounding: with 0.27 by 0.12 and a corner of 0.09, a point 0.3 to the right gives 0.12 -
        // 0.09 = 0.03.
        const Vector2 q = (p - centre).Rotated(-degrees);
        const float dx = std::fabs(q.x) - halfSize.x + cornerRadius;
        const float dy = std::fabs(q.y) - halfSize.y + cornerRadius;
        const float outside = Vector2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.Magnitude();
        return outside + std::min(std::max(dx, dy), 0.0f) - cornerRadius;
    };
}

FaceCanvas::Shape FaceCanvas::Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        const size_t n = points.size();
        // Starting j at the last point closes the outline, so callers need not repeat the first
        // one.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = points[j], b = points[i];
            const float t = SegmentParameter(p, a, b);
            best = std::min(best, Vector2::Distance(p, a + (b - a) * t));
            // Counts the edges crossed to the right of the point; an odd count means inside,
            // whichever way the points run. A level edge fails the first test, so the division
            // never meets a zero height.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

// The width changes evenly over the length, not per point, so uneven spacing does not show. Ends
// and joints come out round. Fewer than two points make no segment and draw nothing.
FaceCanvas::Shape FaceCanvas::Stroke(std::vector<Vector2> points, float startWidth, float endWidth) {
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    }
    const float total = along.empty() ? 0.0f : along.back();
    return [points = std::move(points), along = std::move(along), total, startWidth, endWidth](Vector2 p) {
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const float t = SegmentParameter(p, points[i], points[i + 1]);
            const Vector2 on = points[i] + (points[i + 1] - points[i]) * t;
            // With segments of length 1 and 3, the middle of the second is at 2.5 of 4, or 0.625
            // of the way between the widths.
            const float s = total > 0.0f ? Lerp(along[i], along[i + 1], t) / total : 0.0f;
            best = std::min(best, Vector2::Distance(p, on) - Lerp(startWidth, endWidth, s) * 0.5f);
        }
        return best;
    };
}

// Returns segments + 1 points, both ends included; segments must be at least 1. The middle takes
// half its weight from control and a quarter from each end, so the curve bends towards control
// without touching it.
std::vector<Vector2> FaceCanvas::Curve(Vector2 a, Vector2 control, Vector2 b, int segments) {
    std::vector<Vector2> out;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.0f - t;
        out.push_back(a * (u * u) + control * (2.0f * u * t) + b * (t * t));
    }
    return out;
}

// Angles run from the positive x axis towards positive y. Both ends are included, so a full turn
// repeats its first point.
std::vector<Vector2> FaceCanvas::Arc(Vector2 centre, Vector2 radii, float fromDegrees, float toDegrees, int segments) {
    std::vector<Vector2> out;
    for (int i = 0; i <= segments; ++i) {
        const float a = Lerp(fromDegrees, toDegrees, static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
        out.push_back(centre + Vector2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return out;
}

FaceCanvas::Shape FaceCanvas::HalfPlane(Vector2 point, Vector2 inward) {
    // Unit length makes the result a true distance; a direction such as (1, -1) would otherwise
    // stretch it by 1.41 and sharpen the smoothed edge.
    const Vector2 n = inward.Normalized();
    return [point, n](Vector2 p) { return -Vector2::Dot(p - point, n); };
}

FaceCanvas::Shape FaceCanvas::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

// The larger value is negative only where both are. Near a corner it can fall short of the true
// distance, which costs a few extra blocks but skips none that matter.
FaceCanvas::Shape FaceCanvas::Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

// Negating b swaps its inside and outside, so this keeps the part of a that lies outside b.
FaceCanvas::Shape FaceCanvas::Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}

// A positive amount moves the edge outwards and a negative one inwards, in drawing units.
FaceCanvas::Shape FaceCanvas::Grow(Shape a, float amount) {
    return [a = std::move(a), amount](Vector2 p) { return a(p) - amount; };
}

FaceCanvas::Paint FaceCanvas::Gradient(Vector2 a, Color from, Vector2 b, Color to) {
    const Vector2 ab = b - a;
    // The lower bound covers two equal points, where the paint is simply the from colour.
    // Elsewhere the colour stays at the nearer end beyond a and b.
    const float len2 = std::max(ab.SqrMagnitude(), 1e-12f);
    return [=](Vector2 p) { return Color::Lerp(from, to, Clamp01(Vector2::Dot(p - a, ab) / len2)); };
}

}  // namespace qw
