#pragma once

#include <utility>

#include "engine/Math.h"

namespace qw {

// Shows a hint's sketch whole: the main camera, taken from its targets,
// frames a world rectangle in the part of the screen the interface leaves
// free, and is given back where it was when the hint closes.
class HintCameraFrame {
public:
    // Space kept round the rectangle, as a share of the free part's short side.
    static constexpr float s_margin = 0.06f;

    struct View {
        Vector2 Centre;
        float OrthographicSize = 0.0f;  // half the view's height, world units
    };
    // The view that shows `bounds` whole and as large as it fits in the
    // rows from `freeTop` to `freeBottom` (pixels, y down) of a width x
    // height screen; the rows outside are the interface's.
    static View Fit(Rect bounds, int width, int height, float freeTop, float freeBottom);
    // The free rows of a screen `height` pixels tall with a bar from
    // `barTop` to `barBottom` on it: the larger part beside the bar.
    static std::pair<float, float> FreeRows(float height, float barTop, float barBottom);

    // Frames `bounds` now in the free rows; the first call keeps the camera's place.
    void Frame(Rect bounds, float freeTop, float freeBottom);
    // The camera follows its targets again from where it was.
    void Release();
    // Forgets the framing and the camera's place without moving it: the
    // level it framed has been left.
    void Drop() { m_framing = false; }
    bool IsFraming() const { return m_framing; }

private:
    bool m_framing = false;
    Vector2 m_position;
};

}  // namespace qw
