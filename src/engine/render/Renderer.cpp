/*
 * Shared geometry for drawable components: the pose as a map, boxes around points or transformed
 * rectangles, and a textured quad. Local coordinates go through the object's pose first and then
 * through the view, while boxes stop at the pose and so ignore the view.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/DrawList.h"

namespace qw {

uint64_t Renderer::s_nextCreationOrder = 0;

Renderer::Renderer() : m_creationOrder(s_nextCreationOrder++) {}

Affine2 Renderer::LocalToWorld() const {
    const Transform& t = transform();
    return Affine2::FromPose(t.position2D(), t.rotation(), t.lossyScale());
}

std::optional<Rect> Renderer::BoundsOf(std::span<const Vector2> points, float margin) {
    if (points.empty()) {
        return std::nullopt;
    }
    // Starting from a real point, not zero, keeps the origin out of boxes that lie away from it.
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The margin counts twice in the size: x from 1 to 4 with margin 0.5 gives x 0.5 and width 4.
    return Rect{lo.x - margin, lo.y - margin, hi.x - lo.x + 2.0f * margin, hi.y - lo.y + 2.0f * margin};
}

std::optional<Rect> Renderer::WorldBoundsOf(const Rect& local) const {
    const Affine2 toWorld = LocalToWorld();
    // All four corners are needed, because under rotation any of them can become an extreme.
    const Vector2 corners[4] = {toWorld.Apply({local.x, local.y}), toWorld.Apply({local.x + local.width, local.y}),
                                toWorld.Apply({local.x, local.y + local.height}),
                                toWorld.Apply({local.x + local.width, local.y + local.height})};
    return BoundsOf(corners, 0.0f);
}

void Renderer::DrawQuad(DrawList& list, const RenderView& view, const std::shared_ptr<Texture>& texture,
                        const Rect& local, bool flipX, bool flipY) const {
    const float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
    // With y up the texture's top row sits at y1; with y down at y0.
    const bool topAtY0 = view.yDown != flipY;
    const float uLeft = flipX ? 1.0f : 0.0f, uRight = 1.0f - uLeft;
    // In a y-up view without flipY, y0 gets v = 1 and y1 gets v = 0, the texture's top row.
    const float vAtY0 = topAtY0 ? 0.0f : 1.0f, vAtY1 = 1.0f - vAtY0;
    const RenderVertex corners[4] = {{{x0, y0}, Color::White(), {uLeft, vAtY0}},
                                     {{x1, y0}, Color::White(), {uRight, vAtY0}},
                                     {{x1, y1}, Color::White(), {uRight, vAtY1}},
                                     {{x0, y1}, Color::White(), {uLeft, vAtY1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    list.Add(texture, corners, kIndices, view.toScreen * LocalToWorld(), color());
}

}  // namespace qw
