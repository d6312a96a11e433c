/*
 * Draws one frame of a scene. Render gathers the visible renderers into a world list and a
 * screen-space overlay list, sorts each back to front, and passes them through DrawLayer, world
 * first. DrawLayer culls against the view and lets the rest add triangles to one shared draw list,
 * which is flushed at the end, over bands if the target has them. The lists and statistics are
 * reset at the start of each Render.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace qw {

namespace {

// Where a world renderer comes in the drawing order; depths are read once a
// frame, not in every comparison.
struct WorldKey {
    int layer;
    float anchorDepth;  // minus the anchor's z: the farther, the sooner
    int anchorOrder;
    uint64_t anchorCreation;
    float depth;  // minus its own z
    int order;
    uint64_t creation;
    Renderer* renderer;

    // The anchor's fields compare first, so renderers sharing an anchor tie on them and are
    // ordered among themselves by their own depth, order and creation. An anchor at z 5 has depth
    // -5 and draws before one at z 2, with -2.
    bool operator<(const WorldKey& o) const {
        return std::tie(layer, anchorDepth, anchorOrder, anchorCreation, depth, order, creation) <
               std::tie(o.layer, o.anchorDepth, o.anchorOrder, o.anchorCreation, o.depth, o.order, o.creation);
    }
};

// Touching edges count as overlap, so bounds with no width or height are not culled for that
// alone.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

RenderSystem::RenderSystem(SDL_Renderer* renderer) : m_renderer(renderer), m_list(renderer) {}

RenderSystem::RenderSystem(RenderTarget& target)
    : m_renderer(target.renderer()),
      m_bands(target.bands()),
      m_list(target.renderer(), target.surface()) {}

// Draws in the order given, so the caller must sort `layer` first. `perspective` is null when no
// layer needs a view per depth.
void RenderSystem::DrawLayer(std::vector<Renderer*>& layer, const RenderView& view, const Rect& visible,
                             const Camera* perspective) {
    for (Renderer* r : layer) {
        // Scenery on a perspective layer gets the view of its own depth.
        const bool deep = perspective != nullptr && perspective->IsPerspectiveLayer(r->gameObject().layer());
        RenderView depthView;
        Rect depthVisible;
        // View and visible area must come from the same depth; culling with the flat view's bounds
        // could drop scenery that is on screen.
        if (deep) {
            const float z = r->transform().position().z;
            depthView = {perspective->WorldToScreenAtDepth(z), view.pixelsPerUnit * perspective->PerspectiveScale(z),
                         view.yDown};
            depthVisible = perspective->WorldBoundsAtDepth(z);
        }
        const RenderView& used = deep ? depthView : view;
        // Runs before Bounds is asked for and before culling, so renderers that end up off screen
        // are prepared too.
        r->Prepare(used);
        const auto bounds = r->Bounds();
        // Nothing to draw, which is not counted as culled.
        if (!bounds) {
            continue;
        }
        if (!Overlaps(*bounds, deep ? depthVisible : visible)) {
            ++m_stats.culled;
            continue;
        }
        // Comparing triangle counts keeps a renderer that added nothing out of the drawn total.
        const size_t before = m_list.triangleCount();
        r->Draw(m_list, used);
        if (m_list.triangleCount() > before) {
            ++m_stats.drawn;
        }
    }
}

bool RenderSystem::Render(Scene& scene) {
    m_stats = {};
    m_world.clear();
    m_overlay.clear();
    Camera* camera = nullptr;
    scene.ForEachActiveComponent([&](Component& c) {
        if (auto* r = dynamic_cast<Renderer*>(&c)) {
            if (r->visible()) {
                (r->screenSpace() ? m_overlay : m_world).push_back(r);
            }
        } else if (auto* cam = dynamic_cast<Camera*>(&c); cam != nullptr && camera == nullptr) {
            // The first camera met wins; later ones are ignored.
            camera = cam;
        }
    });

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    const Color background = camera != nullptr ? camera->backgroundColor() : Color::Black();
    // Adding 0.5 before the cast rounds to nearest. Alpha is fixed at 255, whatever the
    // background's own alpha.
    const SDL_Color clear{static_cast<Uint8>(Clamp01(background.r) * 255.0f + 0.5f),
                          static_cast<Uint8>(Clamp01(background.g) * 255.0f + 0.5f),
                          static_cast<Uint8>(Clamp01(background.b) * 255.0f + 0.5f), 255};

    // Without a camera the world list is skipped, but the overlay still draws, over black.
    if (camera != nullptr) {
        // The camera gets the current output size before its transform and bounds are read below.
        camera->SetPixelSize(width, height);
        std::vector<WorldKey> keyed;
        keyed.reserve(m_world.size());
        for (Renderer* r : m_world) {
            const Renderer* anchor = r->sortAnchor();
            // A renderer with no anchor is its own, so its own layer, depth, order and creation
            // fill the anchor fields.
            if (anchor == nullptr) {
                anchor = r;
            }
            const float z = -r->transform().position().z;
            const float anchorZ = anchor == r ? z : -anchor->transform().position().z;
            keyed.push_back({anchor->sortingLayer(), anchorZ, anchor->sortingOrder(), anchor->creationOrder(), z,
                             r->sortingOrder(), r->creationOrder(), r});
        }
        std::sort(keyed.begin(), keyed.end());
        // Holds one key per world renderer, so writing back by index replaces the whole list.
        for (size_t i = 0; i < keyed.size(); ++i) {
            m_world[i] = keyed[i].renderer;
        }
        const RenderView view{camera->WorldToScreen(), camera->pixelsPerUnit(), false};
        DrawLayer(m_world, view, camera->WorldBounds(), camera->perspectiveLayers() != 0 ? camera : nullptr);
    }

    // Overlays ignore sorting layer and depth; creation order settles equal sorting orders.
    std::sort(m_overlay.begin(), m_overlay.end(), [](const Renderer* a, const Renderer* b) {
        return std::make_pair(a->sortingOrder(), a->creationOrder()) < std::make_pair(b->sortingOrder(), b->creationOrder());
    });
    // Identity transform at one pixel per unit with y down, so overlay coordinates are output
    // pixels and the visible area is the whole output.
    const RenderView overlayView{Affine2{}, 1.0f, true};
    DrawLayer(m_overlay, overlayView, Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
              nullptr);

    m_stats.batches = static_cast<int>(m_list.batchCount());
    m_stats.triangles = static_cast<int>(m_list.triangleCount());
    return m_bands != nullptr ? m_list.Flush(clear, *m_bands) : m_list.Flush(clear);
}

}  // namespace qw
