#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace qw {

class LineRenderer;

// Pulses the line on its object between its own colour and FadeToColor,
// each way in FadeDuration seconds of real time.
class LineFade : public Component {
public:
    Color FadeToColor = Color(1, 1, 1, 0);
    float FadeDuration = 1.0f;

    void Start() override;
    void Update() override;

private:
    LineRenderer* m_line = nullptr;
    Color m_from;
    Color m_to;
    float m_startTime = 0.0f;
};

}  // namespace qw
