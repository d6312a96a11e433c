#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/render/PixelBuffer.h"

namespace qw {

// What a renderer currently shows, read back from it.
class Screenshot {
public:
    // The renderer's output as RGBA pixels; nothing (logged) if SDL cannot read it.
    static std::optional<PixelBuffer> Capture(SDL_Renderer* renderer);
    // Writes the output as a PNG; false with a logged error on any failure.
    static bool Save(SDL_Renderer* renderer, const std::filesystem::path& path);
};

}  // namespace qw
