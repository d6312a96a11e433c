#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/RenderView.h"

namespace qw {

class DrawList;
class Texture;

// Something drawn each frame. World renderers are drawn layer by layer
// (lower sortingLayer first), within a layer far first (larger world z
// first), then by sortingOrder, then in creation order. A renderer with a
// sort anchor takes the anchor's place (and layer) in that order and is
// drawn just after it, so a nearer object covers both (an outline belongs to its fill). Screen-space
// renderers work in pixels with y down and are drawn over the world by
// sortingOrder, then creation order.
class Renderer : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    int sortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    // The renderer this one is drawn with; none (or a destroyed one) sorts it on its own.
    Renderer* sortAnchor() const { return m_sortAnchor.get(); }
    void SetSortAnchor(Renderer* anchor) { m_sortAnchor = RefTo(anchor); }
    bool visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool screenSpace() const { return m_screenSpace; }
    void SetScreenSpace(bool screenSpace) { m_screenSpace = screenSpace; }
    uint64_t creationOrder() const { return m_creationOrder; }

    // Brings cached drawing data up to date for this view (text picks its
    // pixel size here), before bounds are asked for.
    virtual void Prepare(const RenderView&) {}
    // The rectangle everything drawn lies in (world units, or pixels for
    // screen-space renderers); nothing when there is nothing to draw.
    virtual std::optional<Rect> Bounds() const = 0;
    virtual void Draw(DrawList& list, const RenderView& view) const = 0;

protected:
    Renderer();
    // The object's pose as one map from local to world.
    Affine2 LocalToWorld() const;
    // The box around the points grown by `margin` on every side.
    static std::optional<Rect> BoundsOf(std::span<const Vector2> points, float margin);
    // The world box around a rectangle in local space.
    std::optional<Rect> WorldBoundsOf(const Rect& local) const;
    // A rectangle in local space showing the whole texture upright (its top
    // row at the rectangle's top, whichever way y points in this view).
    void DrawQuad(DrawList& list, const RenderView& view, const std::shared_ptr<Texture>& texture, const Rect& local,
                  bool flipX = false, bool flipY = false) const;

private:
    static uint64_t s_nextCreationOrder;
    Color m_color = Color::White();
    int m_sortingOrder = 0;
    int m_sortingLayer = 0;
    Ref<Renderer> m_sortAnchor;
    bool m_visible = true;
    bool m_screenSpace = false;
    uint64_t m_creationOrder;
};

}  // namespace qw
