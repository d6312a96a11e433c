#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/PixelBuffer.h"

namespace qw {

// Anti-aliased vector drawing for the character's face, hats and
// decorations. Shapes are signed distance functions in the drawing's own
// units (y up, negative inside); the edge is blended over one pixel, so
// shapes stay smooth at any pixel density.
class FaceCanvas {
public:
    using Shape = std::function<float(Vector2)>;
    using Paint = std::function<Color(Vector2)>;

    // Covers `area` (drawing units) at `pixelsPerUnit`, fully transparent.
    FaceCanvas(Rect area, float pixelsPerUnit);
    // The width or height in pixels of `units` drawing units at `pixelsPerUnit`.
    static int PixelsFor(float units, float pixelsPerUnit);

    // Paints the inside of the shape over what is there.
    void Fill(const Shape& shape, Color color);
    void Fill(const Shape& shape, const Paint& paint);
    // A band `width` wide centred on the shape's edge.
    void Outline(const Shape& shape, float width, Color color);
    // The shape's outline first, then its inside: the usual inked look.
    void Inked(const Shape& shape, const Paint& paint, float inkWidth, Color ink);

    // The picture in 8-bit straight-alpha RGBA.
    PixelBuffer Pixels() const;

    static Shape Circle(Vector2 centre, float radius);
    static Shape Ellipse(Vector2 centre, Vector2 radii);
    // A rectangle with rounded corners, turned by `degrees` around its centre.
    static Shape RoundBox(Vector2 centre, Vector2 halfSize, float cornerRadius, float degrees = 0.0f);
    // A closed polygon (either winding).
    static Shape Polygon(std::vector<Vector2> points);
    // An open line through the points whose width runs from `startWidth` to
    // `endWidth` along it, with round ends.
    static Shape Stroke(std::vector<Vector2> points, float startWidth, float endWidth);
    static Shape Stroke(std::vector<Vector2> points, float width) { return Stroke(std::move(points), width, width); }
    // Points along a quadratic curve from a to b bent towards `control`.
    static std::vector<Vector2> Curve(Vector2 a, Vector2 control, Vector2 b, int segments = 12);
    // Points along an elliptical arc, angles in degrees counter-clockwise.
    static std::vector<Vector2> Arc(Vector2 centre, Vector2 radii, float fromDegrees, float toDegrees, int segments = 16);
    // Keeps the side of the line through `point` that `inward` points to.
    static Shape HalfPlane(Vector2 point, Vector2 inward);

    static Shape Union(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    // The edge moved outwards by `amount` (inwards when negative).
    static Shape Grow(Shape a, float amount);

    // A colour that runs from `from` at `a` to `to` at `b`.
    static Paint Gradient(Vector2 a, Color from, Vector2 b, Color to);

private:
    void Blend(int index, Color color, float coverage);
    // Blends paint over every pixel by the coverage its distance (in pixels)
    // gives. Coverage is zero wherever |distance - centre| > reach, which lets
    // whole blocks of pixels away from the shape be skipped.
    void PaintDistance(const std::function<float(float)>& coverage, float centre, float reach, const Shape& shape,
                       const Paint& paint);

    Rect m_area;
    float m_pixelsPerUnit;
    int m_width;
    int m_height;
    std::vector<Color> m_premultiplied;
};

}  // namespace qw
