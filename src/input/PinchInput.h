#pragma once

#include "engine/SingletonComponent.h"

namespace qw {

// Two-finger zoom during play: closing the fingers by a quarter of the
// screen height zooms out to s_scaleMax times the size the pinch began at,
// opening them by as much zooms in to s_scaleMin times. The camera's lower
// limit is off while a pinch runs.
class PinchInput : public SingletonComponent<PinchInput> {
public:
    static constexpr float s_scaleMax = 4.0f;
    static constexpr float s_scaleMin = 0.5f;
    // Finger travel, as a share of the screen height, for the full scale.
    static constexpr float s_maxDistanceShare = 0.25f;

    bool IsPinching() const { return m_pinching; }
    float PinchScale() const { return m_pinchScale; }

    void Update() override;

private:
    bool m_pinching = false;
    float m_pinchStartDistance = 0.0f;
    float m_pinchScale = 1.0f;
    float m_pinchMaxDistance = 1.0f;
    float m_cameraZoomSize = 0.0f;
    bool m_boundariesActive = false;
    int m_touchCount = 0;
};

}  // namespace qw
