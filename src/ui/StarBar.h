#pragma once

#include <vector>

#include "engine/Component.h"

namespace qw {

class UIImage;

// A row of stars lit by a bit mask: bit i lights image i (with completion
// flags as the mask: solved, time, jumps). A lit star is a full gold star;
// an unlit one is an outline at DeselectedAlpha, so the shape tells them
// apart as well as the colour.
class StarBar : public Component {
public:
    std::vector<UIImage*> ImageList;
    float DeselectedAlpha = 0.5f;

    int SelectedCount() const { return m_selected; }
    // The lowest `count` stars.
    void SetSelectedCount(int count);
    int SelectedMask() const { return m_mask; }
    void SetSelectedMask(int mask);

    void Start() override { Refresh(); }

private:
    void Refresh();

    int m_selected = 0;
    int m_mask = 0;
};

}  // namespace qw
