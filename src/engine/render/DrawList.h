#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/EdgeFeather.h"
#include "engine/render/RectangleBlit.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/RowCover.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleFiller.h"

namespace qw {

class RasterBands;

// Triangles in drawing order, mapped to pixels and grouped so that runs
// sharing a texture go to SDL in one SDL_RenderGeometry call.
class DrawList {
public:
    // The list draws to `renderer`, which must outlive it. Given the surface
    // a software renderer draws into, opaque textures are drawn from copies
    // in its format, tinted beforehand where a mesh has one colour (SDL then
    // copies texels instead of converting and tinting each pixel), and
    // triangles and plain rectangles are filled without SDL.
    explicit DrawList(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);

    void Clear();
    // Appends triangles (three indices each) mapped by `toScreen` and tinted.
    // Repeating textures have their triangles cut along whole texture
    // coordinates, since SDL's renderers do not wrap coordinates themselves.
    void Add(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
             const Affine2& toScreen, Color tint);
    // The same with the shape's outer edges smoothed by a feathered strip
    // (EdgeFeather) while smoothing is on; shapes, outlines and lines use it.
    void AddSmoothed(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                     std::span<const int> indices, const Affine2& toScreen, Color tint);
    bool smoothEdges() const { return m_smoothEdges; }
    void SetSmoothEdges(bool smooth) { m_smoothEdges = smooth; }
    // Fills the target with `background`, then draws everything queued;
    // returns false (logged) if SDL refused a call.
    bool Flush(SDL_Color background);
    // The same into every band of `bands` (which draw into the target's
    // pixels) at once; the triangles are sorted into the bands they touch
    // once, before the bands start.
    bool Flush(SDL_Color background, RasterBands& bands);

    size_t batchCount() const { return m_batches.size(); }
    size_t triangleCount() const { return m_indices.size() / 3; }

private:
    struct Batch {
        std::shared_ptr<Texture> texture;
        // Nothing in it lets the background through, so SDL may skip blending
        // (its software renderer is several times faster without).
        bool opaque = false;
        // The texture's copy has the mesh colour multiplied in; vertices are white.
        bool pretinted = false;
        SDL_Color tint{255, 255, 255, 255};
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };
    // What one draw call of SDL's software renderer would do with a batch's
    // triangles, in order: a triangle alone, or two it takes as a rectangle
    // (which SDL keeps drawing; SDL's triangles are filled here instead).
    struct Item {
        int batch = 0;
        int firstIndex = 0;  // into m_indices
        bool rectangle = false;
        bool filled = false;  // here (TriangleFiller, RectangleBlit, or one colour for a plain rectangle), not by SDL
        float top = 0.0f;     // rows it touches
        float bottom = 0.0f;
    };
    // The texture's look on the software target for `batch`.
    Texture::Look LookOf(const Batch& batch) const;
    // Splits the batches into items for the software target, and their
    // texels; false for a batch whose texture could not be had.
    void Plan();
    bool IsRectangle(const int* first, const int* second) const;
    // The corners SDL takes as a rectangle's top left and bottom right,
    // among the three of the second of its triangles (vertex indices).
    std::pair<int, int> Diagonal(const int* second) const;
    // The corners SDL takes as a rectangle item's top left and bottom right.
    std::pair<int, int> CopyCorners(const Item& item) const;
    // Whether a textured rectangle item is copied here rather than by SDL.
    bool TakenAsCopy(const Item& item) const;
    // The pixels SDL fills for a plain rectangle item, its viewport starting
    // `viewportY` rows down (before clipping).
    SDL_Rect FilledRectangle(const Item& item, int viewportY) const;
    struct Work;
    // Draws `items` (indices into m_items) into one renderer over the
    // software target's rows, its viewport starting `viewportY` rows down:
    // first from the top item down, finding what each item filled here
    // shows that no opaque one above it hides, then in order. False with
    // SDL's message in `work` on failure.
    bool DrawItems(SDL_Renderer* renderer, SDL_Surface* surface, int viewportY, SDL_Color background,
                   std::span<const int> items, Work& work) const;
    // Without a software target: every batch handed to SDL whole.
    bool DrawBatches(SDL_Renderer* renderer, std::span<SDL_Texture* const> textures, SDL_Color background,
                     std::string& error) const;
    Batch& BatchFor(const std::shared_ptr<Texture>& texture, bool opaque, bool pretinted, SDL_Color tint);
    // Each batch's SDL texture on `renderer` (nullptr for none, when SDL
    // refused it, or when SDL draws nothing of the batch).
    void Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& alive, std::vector<SDL_Texture*>& textures) const;
    bool Report(bool ok, const std::string& error);
    void Push(Batch& batch, const RenderVertex& v, Color tint);
    // Cuts a triangle of a repeating texture at every repeat; one that spans
    // more than s_maxTileCells repeats is drawn whole, the texture stretched.
    void AddTiled(Batch& batch, const RenderVertex (&corners)[3], Color tint);
    static constexpr double s_maxTileCells = 4096;

    SDL_Renderer* m_renderer;
    SDL_Surface* m_softwareTarget;
    Uint32 m_softwareFormat;
    std::shared_ptr<void> m_alive;
    uint64_t m_frame = 0;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
    bool m_reportedError = false;
    bool m_smoothEdges = true;
    EdgeFeather m_feather;
    std::vector<RenderVertex> m_screenVertices;  // scratch for AddSmoothed
    std::vector<RenderVertex> m_featherVertices;
    std::vector<int> m_featherIndices;
    // This frame's items, each batch's texels (none: drawn by SDL), and
    // which items each band draws; kept between frames to save allocations.
    std::vector<Item> m_items;
    std::vector<TriangleFiller::Texels> m_texels;
    std::vector<char> m_drawnBySdl;  // per batch: SDL draws some of it
    std::vector<std::vector<int>> m_bandItems;
    std::vector<int> m_allItems;

    // For each renderer drawn into.
    struct Work {
        std::vector<SDL_Texture*> textures;
        std::string error;
        bool ok = true;
        // Per item drawn: its set-up filler and its runs left to draw.
        RowCover cover;
        std::vector<TriangleFiller> fillers;
        std::vector<std::pair<size_t, size_t>> runsOf;
        std::vector<RowCover::Run> runs;
        std::vector<std::pair<int, int>> spans;
        std::vector<SDL_Color> colours;       // per plain rectangle drawn
        std::vector<RectangleBlit> blits;     // per textured rectangle drawn
        std::vector<RowCover::Run> clear;     // where the background shows
    };
    Work m_work;
    std::vector<Work> m_bandWork;
};

}  // namespace qw
