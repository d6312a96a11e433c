#pragma once

#include <optional>

#include "engine/Hook.h"
#include "engine/render/PixelBuffer.h"

namespace qw {

// What the game looks like now, for share: whoever draws the game connects
// itself; with none connected there is no picture.
class ScreenCapture : public Hook<ScreenCapture> {
public:
    virtual ~ScreenCapture() = default;

    virtual std::optional<PixelBuffer> CaptureScreen() = 0;
};

}  // namespace qw
