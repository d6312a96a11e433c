/*
 * Welds a mesh's vertices by position, finds the edges that a single triangle uses, and appends a
 * fading strip outside each slanted one. The passes depend on their order: weld, count the
 * triangles on each edge, sum the normals per corner, then emit. Corner numbers from the first
 * pass index the per-corner arrays, while emitted indices count from the start of outVertices,
 * which may already hold other geometry. The member containers are scratch, reset in each call.
 */
#include "engine/render/EdgeFeather.h"

#include <cmath>

namespace qw {

namespace {

// Corners closer than 1/16 pixel are one corner.
uint64_t PositionKey(Vector2 p) {
    // The signed step keeps negative coordinates well defined on their way to unsigned. For
    // example 1.0 and 1.03 both round to 16 and meet in one corner.
    const auto x = static_cast<uint32_t>(static_cast<int32_t>(std::lround(p.x * 16.0f)));
    const auto y = static_cast<uint32_t>(static_cast<int32_t>(std::lround(p.y * 16.0f)));
    return (static_cast<uint64_t>(x) << 32) | y;
}

// A level or plumb edge has no steps to smooth: it needs no strip.
bool Upright(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 0.05f || std::fabs(a.y - b.y) < 0.05f; }

// Sorting the pair makes the key independent of direction: 3 to 7 and 7 to 3 both put 7 in the
// high half and 3 in the low.
uint64_t EdgeKey(int a, int b) {
    const auto lo = static_cast<uint32_t>(std::min(a, b));
    const auto hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

}  // namespace

void EdgeFeather::Build(std::span<const RenderVertex> vertices, std::span<const int> indices,
                        std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices) {
    const int count = static_cast<int>(vertices.size());
    m_corners.clear();
    m_edges.clear();
    m_cornerOf.assign(vertices.size(), -1);
    m_firstVertex.clear();
    for (int i = 0; i < count; ++i) {
        const Vector2 p = vertices[static_cast<size_t>(i)].position;
        // Such a vertex keeps corner -1, which drops the triangles using it in the next pass.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        const auto [it, added] = m_corners.try_emplace(PositionKey(p), static_cast<int>(m_firstVertex.size()));
        if (added) {
            m_firstVertex.push_back(i);
        }
        m_cornerOf[static_cast<size_t>(i)] = it->second;
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int c[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const int v = indices[t + static_cast<size_t>(k)];
            // Once false, valid stays false, and the range checks come before the lookup, so a bad
            // index never reaches m_cornerOf.
            valid = valid && v >= 0 && v < count && m_cornerOf[static_cast<size_t>(v)] >= 0;
            c[k] = valid ? m_cornerOf[static_cast<size_t>(v)] : -1;
        }
        if (!valid || c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) {
            continue;  // nothing to draw, nothing to smooth
        }
        for (int k = 0; k < 3; ++k) {
            const int a = c[k], b = c[(k + 1) % 3];
            // The first triangle's entry is kept and later ones only raise the count. An edge with
            // count 1 therefore has the opposite corner of its one triangle, which outward relies
            // on.
            auto [it, added] = m_edges.try_emplace(EdgeKey(a, b), Edge{a, b, c[(k + 2) % 3], 0});
            ++it->second.count;
        }
    }

    const size_t corners = m_firstVertex.size();
    m_normals.assign(corners, Vector2());
    m_innerIndex.assign(corners, -1);
    m_outerIndex.assign(corners, -1);
    auto position = [&](int corner) { return vertices[static_cast<size_t>(m_firstVertex[static_cast<size_t>(corner)])].position; };
    auto outward = [&](const Edge& e) {
        const Vector2 a = position(e.from);
        const Vector2 d = position(e.to) - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        Vector2 n = length > 0.0f ? Vector2(-d.y / length, d.x / length) : Vector2();
        const Vector2 inside = position(e.opposite) - a;
        // The opposite corner decides the sign, so winding does not matter. From (0, 0) to (4, 0)
        // with the opposite corner at (0, 3), n starts as (0, 1), the dot product is 3, and n
        // becomes (0, -1).
        if (n.x * inside.x + n.y * inside.y > 0.0f) {
            n = Vector2(-n.x, -n.y);
        }
        return n;
    };
    // Upright edges add their normals too, although they get no strip, so a slanted edge's strip
    // leans outward from both edges where they meet.
    for (const auto& [key, e] : m_edges) {
        if (e.count == 1) {
            const Vector2 n = outward(e);
            m_normals[static_cast<size_t>(e.from)] += n;
            m_normals[static_cast<size_t>(e.to)] += n;
        }
    }
    // Makes a corner's inner and outer vertex on first request, so neighbouring strips share them
    // and leave no gap. A summed normal of (1, 1) at (10, 10) puts the outer vertex near (11.41,
    // 11.41). As v refers into the input, outVertices must not be the container behind it.
    auto emit = [&](int corner) {
        size_t slot = static_cast<size_t>(corner);
        if (m_innerIndex[slot] < 0) {
            const RenderVertex& v = vertices[static_cast<size_t>(m_firstVertex[slot])];
            Vector2 n = m_normals[slot];
            const float length = std::sqrt(n.x * n.x + n.y * n.y);
            // Where two edges fold back on each other (a spike's tip) the
            // summed normal vanishes: the tip keeps no strip of its own.
            n = length > 1e-3f ? Vector2(n.x / length, n.y / length) * s_width : Vector2();
            m_innerIndex[slot] = static_cast<int>(outVertices.size());
            outVertices.push_back(v);
            m_outerIndex[slot] = static_cast<int>(outVertices.size());
            outVertices.push_back({v.position + n, v.color.WithAlpha(0.0f), v.uv});
        }
    };
    for (const auto& [key, e] : m_edges) {
        if (e.count != 1 || Upright(position(e.from), position(e.to))) {
            continue;
        }
        emit(e.from);
        emit(e.to);
        const int a = m_innerIndex[static_cast<size_t>(e.from)], b = m_innerIndex[static_cast<size_t>(e.to)];
        const int oa = m_outerIndex[static_cast<size_t>(e.from)], ob = m_outerIndex[static_cast<size_t>(e.to)];
        outIndices.insert(outIndices.end(), {a, b, ob});
        // The strip's second half gets corners of its own: two triangles
        // sharing an edge may be taken for an upright rectangle and filled
        // by other rules than the triangles beside them.
        const int first = static_cast<int>(outVertices.size());
        for (const int corner : {a, ob, oa}) {
            outVertices.push_back(outVertices[static_cast<size_t>(corner)]);
        }
        outIndices.insert(outIndices.end(), {first, first + 1, first + 2});
    }
}

}  // namespace qw
