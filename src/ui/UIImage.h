#pragma once

#include <string>

#include "ui/Widget.h"

namespace qw {

// An icon drawn in code (UIArt), tinted by the colour and kept square in
// the middle of its rectangle.
class UIImage : public Widget {
public:
    const std::string& Icon() const { return m_icon; }
    void SetIcon(std::string icon) { m_icon = std::move(icon); }

protected:
    void DrawWidget(DrawList& list, const RenderView& view) const override;

private:
    std::string m_icon;
};

}  // namespace qw
