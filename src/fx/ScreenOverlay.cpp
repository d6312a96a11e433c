/*
 * Fills the whole screen with one flat colour. Prepare measures the main camera's pixel size into
 * m_screen, which Bounds and Draw then read, so it has to run before them.
 */
#include "fx/ScreenOverlay.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderVertex.h"

namespace qw {

namespace {

// Covers any screen when there is no camera to ask for its size.
constexpr float kFallbackExtent = 8192.0f;

}  // namespace

ScreenOverlay::ScreenOverlay() { SetScreenSpace(true); }

void ScreenOverlay::Prepare(const RenderView&) {
    const Camera* camera = Camera::Main();
    m_screen = camera != nullptr ? Rect{0.0f, 0.0f, static_cast<float>(camera->pixelWidth()),
                                        static_cast<float>(camera->pixelHeight())}
                                 : Rect{0.0f, 0.0f, kFallbackExtent, kFallbackExtent};
}

std::optional<Rect> ScreenOverlay::Bounds() const {
    // With zero alpha there is nothing to show, so no bounds are reported.
    if (color().a <= 0.0f) {
        return std::nullopt;
    }
    return m_screen;
}

void ScreenOverlay::Draw(DrawList& list, const RenderView& view) const {
    const float right = m_screen.x + m_screen.width;
    const float bottom = m_screen.y + m_screen.height;
    // The corners are white so that the colour passed to Add alone sets the result; the two
    // triangles share the diagonal from corner 0 to 2.
    const RenderVertex corners[] = {{{m_screen.x, m_screen.y}, Color::White(), {}},
                                    {{right, m_screen.y}, Color::White(), {}},
                                    {{right, bottom}, Color::White(), {}},
                                    {{m_screen.x, bottom}, Color::White(), {}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    list.Add(nullptr, corners, indices, view.toScreen, color());
}

}  // namespace qw
