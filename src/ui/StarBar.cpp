/*
 * Lights a row of star images from a bit mask, where bit i belongs to image i. A count is first
 * turned into a mask, so both setters end in the same redraw.
 */
#include "ui/StarBar.h"

#include <bit>
#include <cstdint>

#include "ui/UIImage.h"

namespace qw {

void StarBar::SetSelectedCount(int count) {
    m_selected = count;
    // A count of 3 gives (1 << 3) - 1 = 7, the first three stars. From 32 on, the shift would be
    // undefined, so all bits are set directly.
    m_mask = count <= 0 ? 0 : (count >= 32 ? -1 : static_cast<int>((uint32_t{1} << count) - 1));
    Refresh();
}

void StarBar::SetSelectedMask(int mask) {
    m_mask = mask;
    // Mask 5 gives a count of 2 and lights the first and third images.
    m_selected = std::popcount(static_cast<uint32_t>(mask));
    Refresh();
}

void StarBar::Refresh() {
    for (size_t i = 0; i < ImageList.size(); ++i) {
        UIImage* image = ImageList[i];
        if (image == nullptr) {
            continue;
        }
        // Images past the 32 bits of the mask are never lit; the test also keeps the shift in
        // range.
        const bool lit = i < 32 && (static_cast<uint32_t>(m_mask) >> i & 1u) != 0;
        image->Alpha = lit ? 1.0f : DeselectedAlpha;
        image->SetIcon(lit ? "star" : "star_outline");
    }
}

}  // namespace qw
