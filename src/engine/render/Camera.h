#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"

namespace qw {

// An orthographic view of the world, centred on its object's position.
// Screen points are in pixels with y down, like SDL mouse coordinates.
// Renderers on the perspective layers are seen as through a perspective
// camera whose picture at depth z = 0 is this view: one at depth z is
// scaled by eyeDistance / (eyeDistance + z) around the view's centre, so
// far scenery drifts slower than near scenery as the camera moves.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object, in creation order.
    static Camera* Main();

    // Half the view height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }

    // Size of the output in pixels; the render system keeps it current.
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    void SetPixelSize(int width, int height);
    float pixelsPerUnit() const;

    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Affine2 WorldToScreen() const;
    // The world rectangle the view shows.
    Rect WorldBounds() const;

    // Layers (a bit per layer) drawn in perspective, and the eye's distance
    // in front of depth 0 (world units); no layers by default.
    uint32_t perspectiveLayers() const { return m_perspectiveLayers; }
    float eyeDistance() const { return m_eyeDistance; }
    void SetPerspective(uint32_t layers, float eyeDistance);
    bool IsPerspectiveLayer(int layer) const;
    // How much a flat thing at depth z shrinks on screen; 0 at or behind the eye.
    float PerspectiveScale(float z) const;
    // The perspective view of depth z, and the world rectangle it shows there.
    Affine2 WorldToScreenAtDepth(float z) const;
    Rect WorldBoundsAtDepth(float z) const;

private:
    static std::vector<Camera*> s_cameras;
    float m_orthographicSize = 5.0f;
    Color m_backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    int m_pixelWidth = 1280;
    int m_pixelHeight = 720;
    uint32_t m_perspectiveLayers = 0;
    float m_eyeDistance = 1.0f;
};

}  // namespace qw
