/*
 * Turns a polyline into pairs of left and right vertices and joins neighbouring pairs with two
 * triangles. Build first cleans the points, then walks them while adding up the length that
 * becomes u, and writes the indices last, once the number of pairs is known. A mitred corner gives
 * one pair; a bevelled one gives two, and the quad between them fills the corner.
 */
#include "engine/render/StrokeBuilder.h"

#include <algorithm>
#include <limits>

namespace qw {

namespace {

constexpr float kSamePoint = 1e-6f;

Vector2 LeftNormal(Vector2 direction) { return {-direction.y, direction.x}; }

}  // namespace

void StrokeBuilder::Build(std::span<const Point> points, bool loop, float uPerUnit, std::vector<RenderVertex>& vertices,
                          std::vector<int>& indices) {
    // Repeated points have no direction; drop them.
    std::vector<Point> pts;
    pts.reserve(points.size());
    for (const Point& p : points) {
        if (pts.empty() || Vector2::Distance(p.position, pts.back().position) > kSamePoint) {
            pts.push_back(p);
        }
    }
    // A loop given as A B C D A becomes A B C D, because the walk below adds the closing edge
    // itself.
    if (loop && pts.size() > 2 && Vector2::Distance(pts.front().position, pts.back().position) <= kSamePoint) {
        pts.pop_back();
    }
    const int n = static_cast<int>(pts.size());
    if (n < 2) {
        return;
    }
    // A loop of two points would only run back over itself, so it is drawn as an open stroke.
    loop = loop && n > 2;

    // The buffers may already hold other geometry, so the new indices count from here.
    const int first = static_cast<int>(vertices.size());
    int pairs = 0;
    float distance = 0.0f;
    auto emitPair = [&](Vector2 left, Vector2 right, const Point& p) {
        const float u = distance * uPerUnit;
        vertices.push_back({left, p.color, {u, 0.0f}});
        vertices.push_back({right, p.color, {u, 1.0f}});
        ++pairs;
    };

    // A loop comes back to its first point to close, with the length so far.
    const int stops = loop ? n + 1 : n;
    for (int i = 0; i < stops; ++i) {
        const int k = i % n;
        const Point& p = pts[k];
        const bool hasPrev = loop || k > 0;
        const bool hasNext = loop || k < n - 1;
        const Vector2 prev = pts[(k + n - 1) % n].position;
        const Vector2 next = pts[(k + 1) % n].position;
        if (i > 0) {
            distance += Vector2::Distance(pts[i - 1].position, p.position);
        }
        const float lengthIn = hasPrev ? Vector2::Distance(prev, p.position) : std::numeric_limits<float>::max();
        const float lengthOut = hasNext ? Vector2::Distance(p.position, next) : std::numeric_limits<float>::max();
        // An open end takes the direction of its one segment for both sides, so its normals agree
        // and the end is cut square.
        const Vector2 dirIn = hasPrev ? (p.position - prev).Normalized() : (next - p.position).Normalized();
        const Vector2 dirOut = hasNext ? (next - p.position).Normalized() : dirIn;
        const Vector2 normalIn = LeftNormal(dirIn), normalOut = LeftNormal(dirOut);
        const float half = p.width * 0.5f;

        const Vector2 bisector = normalIn + normalOut;
        const float bisectorLength = bisector.Magnitude();
        Vector2 miterDir;
        float miter = 0.0f;
        if (bisectorLength > 1e-4f) {
            miterDir = bisector / bisectorLength;
            // The dot product is the cosine of half the turn. With half = 0.1 a 90 degree turn
            // gives 0.1 / 0.707 = 0.141, under the limit of 0.2; past 120 degrees the cosine falls
            // below 0.5 and the corner is bevelled.
            miter = half / Vector2::Dot(miterDir, normalIn);
            if (miter <= half * s_miterLimit) {
                emitPair(p.position + miterDir * miter, p.position - miterDir * miter, p);
                continue;
            }
        }
        // Bevel: the inner side keeps one point (never past the neighbours),
        // the outer side gets one point per segment.
        const float inner = std::min(miter, std::min(lengthIn, lengthOut));
        // The closing stop emits just the incoming pair: the first stop has already drawn this
        // corner's bevel.
        const bool closing = i == n;
        if (Vector2::Cross(dirIn, dirOut) > 0.0f) {
            const Vector2 innerPoint = p.position + miterDir * inner;
            emitPair(innerPoint, p.position - normalIn * half, p);
            if (!closing) {
                emitPair(innerPoint, p.position - normalOut * half, p);
            }
        } else {
            const Vector2 innerPoint = p.position - miterDir * inner;
            emitPair(p.position + normalIn * half, innerPoint, p);
            if (!closing) {
                emitPair(p.position + normalOut * half, innerPoint, p);
            }
        }
    }

    // Each pair shares an edge with the next, so 3 pairs give 2 quads and 12 indices.
    for (int q = 0; q + 1 < pairs; ++q) {
        const int l0 = first + 2 * q, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        indices.insert(indices.end(), {l0, r0, r1, l0, r1, l1});
    }
}

}  // namespace qw
