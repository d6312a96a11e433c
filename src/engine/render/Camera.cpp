/*
 * Maps between world units and output pixels for a view centred on its object's position. The
 * scale comes from the pixel height over the view height; the plain view and its bounds are the
 * depth-aware versions asked at depth 0. Each camera enters a shared static list when built and
 * leaves it when destroyed, and the main camera is the first usable one there. The setters keep
 * sizes and eye distance above zero because other methods divide by them.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace qw {

std::vector<Camera*> Camera::s_cameras;

Camera::Camera() { s_cameras.push_back(this); }

Camera::~Camera() { s_cameras.erase(std::remove(s_cameras.begin(), s_cameras.end(), this), s_cameras.end()); }

Camera* Camera::Main() {
    for (Camera* camera : s_cameras) {
        if (!camera->isDestroyed() && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetOrthographicSize(float size) {
    // A zero or negative size has no sensible view; keep the smallest usable one.
    m_orthographicSize = std::max(size, 1e-4f);
}

void Camera::SetPixelSize(int width, int height) {
    m_pixelWidth = std::max(width, 1);
    m_pixelHeight = std::max(height, 1);
}

float Camera::pixelsPerUnit() const { return m_pixelHeight / (2.0f * m_orthographicSize); }

Affine2 Camera::WorldToScreen() const { return WorldToScreenAtDepth(0.0f); }

void Camera::SetPerspective(uint32_t layers, float eyeDistance) {
    m_perspectiveLayers = layers;
    m_eyeDistance = std::max(eyeDistance, 1e-3f);
}

bool Camera::IsPerspectiveLayer(int layer) const {
    return layer >= 0 && layer < 32 && (m_perspectiveLayers & (1u << layer)) != 0;
}

float Camera::PerspectiveScale(float z) const {
    const float distance = m_eyeDistance + z;
    // With an eye distance of 10, depth 10 gives 0.5 and depth -5 gives 2. The cut-off keeps
    // depths at or behind the eye from dividing by zero or mirroring the picture.
    return distance > 1e-3f ? m_eyeDistance / distance : 0.0f;
}

Affine2 Camera::WorldToScreenAtDepth(float z) const {
    const float ppu = pixelsPerUnit() * (z == 0.0f ? 1.0f : PerspectiveScale(z));
    const Vector2 centre = transform().position2D();
    // With 1280 x 720 pixels and size 5, ppu is 72: the centre lands on (640, 360) and a point one
    // unit above it on y = 288, since the negative y scale turns world up into screen up.
    return Affine2::ScaleOffset(ppu, -ppu, m_pixelWidth * 0.5f - centre.x * ppu, m_pixelHeight * 0.5f + centre.y * ppu);
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const { return WorldToScreen().Apply(world); }

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const float ppu = pixelsPerUnit();
    const Vector2 centre = transform().position2D();
    return {centre.x + (screen.x - m_pixelWidth * 0.5f) / ppu, centre.y - (screen.y - m_pixelHeight * 0.5f) / ppu};
}

Rect Camera::WorldBounds() const { return WorldBoundsAtDepth(0.0f); }

Rect Camera::WorldBoundsAtDepth(float z) const {
    const float scale = z == 0.0f ? 1.0f : PerspectiveScale(z);
    // Behind the eye nothing is seen: an empty rectangle far away.
    if (scale <= 0.0f) {
        return {1e30f, 1e30f, 0.0f, 0.0f};
    }
    const float halfHeight = m_orthographicSize / scale;
    const float halfWidth = halfHeight * m_pixelWidth / static_cast<float>(m_pixelHeight);
    const Vector2 centre = transform().position2D();
    return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

}  // namespace qw
