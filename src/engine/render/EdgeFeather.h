#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderVertex.h"

namespace qw {

// Smooth edges without multisampling: a strip two pixels wide laid outside a
// filled shape's slanted outer edges (those only one of its triangles has;
// level and plumb ones have no steps), its colour fading from the edge's to
// transparent. Being plain triangles it
// smooths the same in the software path and in the GPU renderer.
class EdgeFeather {
public:
    // Pixels. The software path snaps corners to whole pixels, as SDL's
    // does, so a strip narrower than two would vanish on steep edges.
    static constexpr float s_width = 2.0f;

    // Appends the strips around `indices` over `vertices` (screen pixels) to
    // the output; corners that coincide count as one, so meshes whose
    // triangles do not share vertices are smoothed only on their outside.
    void Build(std::span<const RenderVertex> vertices, std::span<const int> indices,
               std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices);

private:
    struct Edge {
        int from;  // welded corners, in the order the triangle gives them
        int to;
        int opposite;
        int count;
    };
    std::unordered_map<uint64_t, int> m_corners;  // quantised position to welded corner
    std::vector<int> m_cornerOf;                  // vertex to welded corner
    std::vector<int> m_firstVertex;               // welded corner to a vertex at it
    std::unordered_map<uint64_t, Edge> m_edges;
    std::vector<Vector2> m_normals;   // per welded corner: summed outward normals
    std::vector<int> m_innerIndex;    // per welded corner: its copy in the output, -1 none
    std::vector<int> m_outerIndex;
};

}  // namespace qw
