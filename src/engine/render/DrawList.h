#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/RenderVertex.h"

namespace qw {

class Texture;

// Triangles in drawing order, mapped to pixels and grouped so that runs
// sharing a texture go to SDL in one SDL_RenderGeometry call.
class DrawList {
public:
    // The list draws to `renderer`, which must outlive it.
    explicit DrawList(SDL_Renderer* renderer);

    void Clear();
    // Appends triangles (three indices each) mapped by `toScreen` and tinted.
    // Repeating textures have their triangles cut along whole texture
    // coordinates, since SDL's renderers do not wrap coordinates themselves.
    void Add(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
             const Affine2& toScreen, Color tint);
    // Draws everything queued; returns false (logged) if SDL refused a call.
    bool Flush();

    size_t batchCount() const { return m_batches.size(); }
    size_t triangleCount() const { return m_indices.size() / 3; }

private:
    struct Batch {
        std::shared_ptr<Texture> texture;
        // Nothing in it lets the background through, so SDL may skip blending
        // (its software renderer is several times faster without).
        bool opaque = false;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    Batch& BatchFor(const std::shared_ptr<Texture>& texture, bool opaque);
    void Push(Batch& batch, const RenderVertex& v, Color tint);
    void AddTiled(Batch& batch, const RenderVertex (&corners)[3], Color tint);

    SDL_Renderer* m_renderer;
    std::shared_ptr<void> m_alive;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
    bool m_reportedError = false;
};

}  // namespace qw
