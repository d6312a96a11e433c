#pragma once

#include "ui/Widget.h"

namespace qw {

// A rounded track filled from the left by Value (0..1).
class UIProgressBar : public Widget {
public:
    Color TrackColor{0.0f, 0.0f, 0.0f, 0.15f};

    float Value() const { return m_value; }
    void SetValue(float value);

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;

private:
    float m_value = 0.0f;
};

}  // namespace qw
