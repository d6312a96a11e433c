#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"

namespace qw {

// An orthographic view of the world, centred on its object's position.
// Screen points are in pixels with y down, like SDL mouse coordinates.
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

private:
    static std::vector<Camera*> s_cameras;
    float m_orthographicSize = 5.0f;
    Color m_backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    int m_pixelWidth = 1280;
    int m_pixelHeight = 720;
};

}  // namespace qw
