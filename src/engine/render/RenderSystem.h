#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace qw {

class Scene;
class Camera;
class Renderer;
class RenderTarget;
class RasterBands;

// Draws a scene through one SDL renderer: the first enabled camera's
// background, the world renderers it sees (far first, then sortingOrder,
// then creation order; those on the camera's perspective layers in the view
// of their depth), then the screen-space overlay by sortingOrder.
// The caller presents. Destroy it before the SDL renderer (or the target).
class RenderSystem {
public:
    struct FrameStats {
        int drawn = 0;     // renderers that produced triangles
        int culled = 0;    // renderers outside the view
        int batches = 0;   // SDL_RenderGeometry calls
        int triangles = 0;
    };

    explicit RenderSystem(SDL_Renderer* renderer);
    // A headless target is drawn with what suits its software renderer: its
    // bands in parallel, and textures kept in its pixel format.
    explicit RenderSystem(RenderTarget& target);

    // Returns false (logged) when SDL refused to draw.
    bool Render(Scene& scene);
    const FrameStats& lastFrame() const { return m_stats; }
    // Shapes, outlines and lines drawn with feathered edges (on by default).
    void SetSmoothEdges(bool smooth) { m_list.SetSmoothEdges(smooth); }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    // `perspective`, when given, draws its perspective layers at their depth.
    void DrawLayer(std::vector<Renderer*>& layer, const RenderView& view, const Rect& visible,
                   const Camera* perspective);

    SDL_Renderer* m_renderer;
    RasterBands* m_bands = nullptr;
    DrawList m_list;
    std::vector<Renderer*> m_world;
    std::vector<Renderer*> m_overlay;
    FrameStats m_stats;
};

}  // namespace qw
