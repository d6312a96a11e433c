#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace qw {

// PNG reading and writing through libpng, always as 8-bit RGBA.
class PngCodec {
public:
    // Decodes PNG bytes; on failure returns nothing and says why in `error`.
    static std::optional<PixelBuffer> Decode(const std::string& bytes, std::string& error);
    static bool WriteFile(const std::filesystem::path& path, const PixelBuffer& pixels, std::string& error);
};

}  // namespace qw
