#pragma once

#include "engine/Component.h"

namespace qw {

// Switches touch drawing off while a press that began in a band along the
// chosen screen edges is held, so edge gestures never draw.
class TouchDrawInputIgnore : public Component {
public:
    float EdgePercent = 0.05f;
    bool IgnoreEdgeLeft = false;
    bool IgnoreEdgeRight = false;
    bool IgnoreEdgeTop = false;
    bool IgnoreEdgeBottom = false;

    void Start() override;
    void Update() override;

    bool IsIgnoring() const { return m_ignoreInput; }

private:
    float m_edgeWidth = 0.0f;
    bool m_touchDrawActive = true;
    bool m_ignoreInput = false;
};

}  // namespace qw
