/*
 * Cuts an outline into counter-clockwise triangles or larger convex pieces, and picks point lists
 * that Box2D's hull builder can take. Outlines are first tidied in double precision, then
 * ear-clipped into index triples over the tidied points; merging works on those indexes, so shared
 * edges match exactly, and floats return on output. The Box2D checks are a separate stage: a
 * caller passes a finished piece to ShapePoints, which tests it, replays the hull walk in floats
 * and may fall back to a stricter hull. No state is kept between calls, and bad input gives an
 * empty result.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include <box2d/b2_common.h>

namespace qw {

namespace {

struct Point {
    double x;
    double y;
};

// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a. For (0,0), (1,0), (0,1) it is 1; swapping the last two gives -1.
double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Length(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Relative tolerance: a turn this small against the edge lengths is straight.
constexpr double kStraight = 1e-9;

// Cross over the product of the edge lengths is the sine of the turn, so the tolerance grows with
// the edges: two edges of length 100 allow a cross of 1e-5. The floor of 1.0 makes it an absolute
// 1e-9 for short edges. A spike that doubles back on itself also has a zero cross and counts as
// straight.
bool IsStraight(const Point& a, const Point& b, const Point& c) {
    return std::fabs(Cross(a, b, c)) <= kStraight * std::max(1.0, Length(a, b) * Length(b, c));
}

// Repeated points, the closing duplicate and straight-through points go; the
// result runs counter-clockwise.
std::vector<Point> Clean(const PolygonDecomposition::Polygon& input) {
    std::vector<Point> pts;
    pts.reserve(input.size());
    for (const Vector2& v : input) {
        const Point p{v.x, v.y};
        // Compared with the last point kept, not the last one read, so a run of tiny steps cannot
        // creep along unnoticed.
        if (!pts.empty() && Length(pts.back(), p) <= 1e-9) {
            continue;
        }
        pts.push_back(p);
    }
    while (pts.size() > 1 && Length(pts.front(), pts.back()) <= 1e-9) {
        pts.pop_back();
    }
    // Removing a vertex gives its neighbours a new edge and can make them straight in turn, so
    // passes repeat until one removes nothing.
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const size_t n = pts.size();
            if (IsStraight(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // Stays on the same index, which now holds the next vertex. At i = 0 the unsigned
                // value wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) {
        return {};
    }
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area; just its sign matters here. EarClip relies on this winding
    // to tell convex corners from reflex ones.
    if (area < 0.0) {
        std::reverse(pts.begin(), pts.end());
    }
    return pts;
}

// Inside or on the boundary of the counter-clockwise triangle abc.
bool InTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

using Triangle = std::array<int, 3>;

// Keeps a ring of indexes into pts and cuts off one convex corner at a time until three remain.
// Needs counter-clockwise points as Clean returns them; an empty list yields no triangles. Each
// round removes one vertex or stops, so the loop ends, and n points give at most n - 2 triangles.
std::vector<Triangle> EarClip(const std::vector<Point>& pts) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    std::vector<Triangle> triangles;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        // Remembers the convex corner with the largest Cross seen in this round, for when no
        // corner is free of other points. Cross grows with edge length as well as angle, so this
        // is the corner with the largest triangle.
        size_t fallback = 0;
        double fallbackTurn = -1.0;
        for (size_t i = 0; i < n; ++i) {
            const Point& a = pts[ring[(i + n - 1) % n]];
            const Point& b = pts[ring[i]];
            const Point& c = pts[ring[(i + 1) % n]];
            if (IsStraight(a, b, c)) {
                // A straight vertex left by an earlier clip: drop it, no triangle.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            const double turn = Cross(a, b, c);
            // A reflex corner: its triangle would lie outside the polygon.
            if (turn <= 0.0) {
                continue;
            }
            if (turn > fallbackTurn) {
                fallbackTurn = turn;
                fallback = i;
            }
            bool blocked = false;
            // An ear must hold no other ring vertex. The corners themselves are skipped by index,
            // and vertices at the same position by distance, since InTriangle counts the boundary
            // as inside and would block on them.
            for (size_t j = 0; j < n && !blocked; ++j) {
                const int k = ring[j];
                if (k == ring[(i + n - 1) % n] || k == ring[i] || k == ring[(i + 1) % n]) {
                    continue;
                }
                const Point& p = pts[k];
                // Points sharing a position with a corner (touching rings) do not block.
                if (Length(p, a) <= 1e-12 || Length(p, b) <= 1e-12 || Length(p, c) <= 1e-12) {
                    continue;
                }
                blocked = InTriangle(p, a, b, c);
            }
            if (!blocked) {
                triangles.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            // Stopping here keeps the triangles cut so far; the ring still has more than three
            // vertices, so the final test below adds nothing.
            if (fallbackTurn <= 0.0) {
                break;  // nothing convex left: not a simple polygon
            }
            // Rounding left no clean ear: take the sharpest convex corner.
            const size_t i = fallback;
            triangles.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The last three vertices get the same checks as an ear, so a flat or clockwise remainder is
    // left out.
    if (ring.size() == 3 && !IsStraight(pts[ring[0]], pts[ring[1]], pts[ring[2]]) &&
        Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0.0) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return triangles;
}

// For counter-clockwise pieces: fails on the first right turn beyond the straightness tolerance.
// Straight corners pass, so a merge may leave a vertex in the middle of a side.
bool IsConvex(const std::vector<int>& piece, const std::vector<Point>& pts) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = pts[piece[(i + n - 1) % n]];
        const Point& b = pts[piece[i]];
        const Point& c = pts[piece[(i + 1) % n]];
        if (Cross(a, b, c) < 0.0 && !IsStraight(a, b, c)) {
            return false;
        }
    }
    return true;
}

// Packs a directed edge with from in the high half and to in the low half: 1 to 2 gives
// 0x100000002, 2 to 1 gives 0x200000001. The two directions must differ, because the reversed key
// is how a neighbour is found.
uint64_t EdgeKey(int from, int to) { return (static_cast<uint64_t>(from) << 32) | static_cast<uint32_t>(to); }

PolygonDecomposition::Polygon ToPolygon(const std::vector<int>& piece, const std::vector<Point>& pts) {
    PolygonDecomposition::Polygon out;
    out.reserve(piece.size());
    for (int k : piece) {
        out.emplace_back(static_cast<float>(pts[k].x), static_cast<float>(pts[k].y));
    }
    return out;
}

}  // namespace

// Shoelace sum, with products taken in double to limit cancellation far from the origin. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1; an empty polygon returns 0.
float PolygonDecomposition::SignedArea(const Polygon& polygon) {
    double area = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

std::vector<PolygonDecomposition::Polygon> PolygonDecomposition::Triangulate(const Polygon& polygon) {
    const std::vector<Point> pts = Clean(polygon);
    std::vector<Polygon> out;
    for (const Triangle& t : EarClip(pts)) {
        out.push_back(ToPolygon({t[0], t[1], t[2]}, pts));
    }
    return out;
}

// Greedy merging of triangles. Two pieces sharing an edge join into one with the sum of their
// vertices minus 2, so two triangles make 4 and a maxVertices below 4 leaves plain triangles.
// Square 0, 1, 2, 3 is clipped into (3,0,1) and (1,2,3); edge 1-3 is shared, and they join as 3,
// 0, 1, 2.
std::vector<PolygonDecomposition::Polygon> PolygonDecomposition::ConvexPieces(const Polygon& polygon, int maxVertices) {
    const std::vector<Point> pts = Clean(polygon);
    std::vector<std::vector<int>> pieces;
    for (const Triangle& t : EarClip(pts)) {
        pieces.push_back({t[0], t[1], t[2]});
    }
    // Directed edge -> piece holding it; a diagonal appears once each way.
    std::unordered_map<uint64_t, size_t> owner;
    auto index = [&](size_t p) {
        const auto& piece = pieces[p];
        for (size_t i = 0; i < piece.size(); ++i) {
            owner[EdgeKey(piece[i], piece[(i + 1) % piece.size()])] = p;
        }
    };
    for (size_t p = 0; p < pieces.size(); ++p) {
        index(p);
    }
    // Absorbed pieces are flagged rather than erased, because owner stores positions in pieces and
    // these must not shift.
    std::vector<bool> alive(pieces.size(), true);
    bool merged = true;
    // Sweeps until one pass merges nothing, as a merge can open up another. Each merge retires a
    // piece, so this ends.
    while (merged) {
        merged = false;
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (!alive[p]) {
                continue;
            }
            for (size_t e = 0; e < pieces[p].size(); ++e) {
                const std::vector<int>& a = pieces[p];
                const int from = a[e];
                const int to = a[(e + 1) % a.size()];
                // The neighbour, also counter-clockwise, runs along the shared edge in the
                // opposite direction. Outline edges have no such entry.
                const auto it = owner.find(EdgeKey(to, from));
                if (it == owner.end() || it->second == p || !alive[it->second]) {
                    continue;
                }
                const size_t q = it->second;
                const std::vector<int>& b = pieces[q];
                if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) {
                    continue;
                }
                // a from `to` round to `from`, then b's vertices strictly between from and to.
                std::vector<int> joined;
                for (size_t k = 0; k < a.size(); ++k) {
                    joined.push_back(a[(e + 1 + k) % a.size()]);
                }
                const size_t start = static_cast<size_t>(std::find(b.begin(), b.end(), from) - b.begin());
                // b runs from `to` straight into `from`, so starting one past `from` and taking
                // size - 2 vertices leaves out both shared ends, which a already supplied.
                for (size_t k = 1; k + 1 < b.size(); ++k) {
                    joined.push_back(b[(start + k) % b.size()]);
                }
                if (!IsConvex(joined, pts)) {
                    continue;
                }
                // The shared edge is now interior and must not be found again. index(p) then hands
                // q's outer edges to p, so later lookups reach the live piece.
                owner.erase(EdgeKey(from, to));
                owner.erase(EdgeKey(to, from));
                alive[q] = false;
                pieces[p] = std::move(joined);
                index(p);
                merged = true;
                // The piece's edges have been renumbered, so e means nothing now; further merges
                // of p wait for the next sweep.
                break;
            }
        }
    }
    std::vector<Polygon> out;
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (alive[p]) {
            out.push_back(ToPolygon(pieces[p], pts));
        }
    }
    return out;
}

// Counts the points left after welding and measures their area in the given order. The absolute
// value lets either winding pass.
bool PolygonDecomposition::IsUsablePiece(const Polygon& piece) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        return false;
    }
    // Box2D welds points closer than half its linear slop.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vector2> unique;
    for (const Vector2& v : piece) {
        const bool close = std::any_of(unique.begin(), unique.end(),
                                       [&](const Vector2& u) { return (u - v).SqrMagnitude() <= weld * weld; });
        if (!close) {
            unique.push_back(v);
        }
    }
    if (unique.size() < 3) {
        return false;
    }
    return std::fabs(SignedArea(unique)) > 16.0f * b2_epsilon;
}

namespace {

// Box2D's own hull walk (b2PolygonShape::Set), step for step in its float
// arithmetic: whether it gets back to its first point within the vertex limit
// on a hull Box2D accepts.
bool HullWalkCloses(const PolygonDecomposition::Polygon& piece) {
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vector2> ps;
    const size_t count = std::min(piece.size(), static_cast<size_t>(b2_maxPolygonVertices));
    for (size_t i = 0; i < count; ++i) {
        const Vector2& v = piece[i];
        const bool close =
            std::any_of(ps.begin(), ps.end(), [&](const Vector2& u) { return (u - v).SqrMagnitude() < weld * weld; });
        if (!close) {
            ps.push_back(v);
        }
    }
    const size_t n = ps.size();
    if (n < 3) {
        return false;
    }
    // The rightmost point, lowest on a tie, is certain to be a hull corner, which gives the walk a
    // fixed place to end.
    size_t i0 = 0;
    for (size_t i = 1; i < n; ++i) {
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) {
            i0 = i;
        }
    }
    std::vector<Vector2> hull;
    size_t ih = i0;
    while (hull.size() < static_cast<size_t>(b2_maxPolygonVertices)) {
        hull.push_back(ps[ih]);
        size_t ie = 0;
        for (size_t j = 1; j < n; ++j) {
            // The candidate may not be the current point itself, as the zero-length direction
            // would make the cross products meaningless.
            if (ie == ih) {
                ie = j;
                continue;
            }
            const Vector2 r = ps[ie] - ps[ih];
            const Vector2 v = ps[j] - ps[ih];
            const float c = r.x * v.y - r.y * v.x;
            // A point to the right of the current candidate direction replaces it, so the walk
            // runs counter-clockwise. On an exact tie the farther point wins, which skips points
            // in the middle of a side.
            if (c < 0.0f || (c == 0.0f && v.SqrMagnitude() > r.SqrMagnitude())) {
                ie = j;
            }
        }
        ih = ie;
        if (ie == i0) {
            // Box2D then wants three corners, edges longer than epsilon and
            // an area above epsilon.
            if (hull.size() < 3) {
                return false;
            }
            float area = 0.0f;
            for (size_t i = 0; i < hull.size(); ++i) {
                const Vector2 edge = hull[(i + 1) % hull.size()] - hull[i];
                if (edge.SqrMagnitude() <= b2_epsilon * b2_epsilon) {
                    return false;
                }
                const Vector2 e1 = hull[i] - hull[0];
                const Vector2 e2 = hull[(i + 1) % hull.size()] - hull[0];
                area += 0.5f * (e1.x * e2.y - e1.y * e2.x);
            }
            return area > b2_epsilon;
        }
    }
    // The vertex limit was used up without returning to i0, as can happen when rounding among
    // nearly collinear points makes the walk miss its start.
    return false;
}

// Convex hull, counter-clockwise, keeping only corners that turn by more
// than a hair (sine of the turn above 1e-4).
PolygonDecomposition::Polygon StrictHull(PolygonDecomposition::Polygon pts) {
    std::sort(pts.begin(), pts.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turns = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        const double ax = a.x - o.x, ay = a.y - o.y, bx = b.x - o.x, by = b.y - o.y;
        const double cross = ax * by - ay * bx;
        // Compares the sine of the angle at o without dividing. For (0,0), (1,0), (2,0.0001) the
        // cross is 1e-4 against a limit of about 2e-4, so the middle point goes. A repeated point
        // has cross 0 and fails too.
        return cross > 1e-4 * std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    };
    PolygonDecomposition::Polygon hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const Vector2& p : pts) {
            // Counting from start keeps the second pass from popping corners of the finished lower
            // side.
            while (hull.size() >= start + 2 && !turns(hull[hull.size() - 2], hull.back(), p)) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        // The end of one chain is the start of the other, so it is dropped here to appear once.
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    return hull;
}

}  // namespace

PolygonDecomposition::Polygon PolygonDecomposition::ShapePoints(const Polygon& piece) {
    if (!IsUsablePiece(piece)) {
        return {};
    }
    if (HullWalkCloses(piece)) {
        return piece;
    }
    Polygon hull = StrictHull(piece);
    // Dropping corners can leave too few points or too little area, so the new hull has to pass
    // both tests again.
    if (IsUsablePiece(hull) && HullWalkCloses(hull)) {
        return hull;
    }
    return {};
}

}  // namespace qw
