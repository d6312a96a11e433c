/*
 * Reads a renderer's output into memory and optionally writes it out as a PNG. Save builds on
 * Capture, which logs its own failures, so Save adds a message only when writing fails.
 */
#include "engine/render/Screenshot.h"

#include <string>

#include "engine/Logger.h"
#include "engine/render/PngCodec.h"

namespace qw {

std::optional<PixelBuffer> Screenshot::Capture(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Logger::LogError(std::string("Screenshot: no renderer output to read: ") + SDL_GetError());
        return std::nullopt;
    }
    // Sized only after the check above, so the buffer is never empty.
    PixelBuffer pixels(width, height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pixels.pitch()) != 0) {
        Logger::LogError(std::string("Screenshot: reading pixels failed: ") + SDL_GetError());
        return std::nullopt;
    }
    // Screens without an alpha channel read back whatever the driver left there.
    for (int i = 3; i < width * height * 4; i += 4) {
        // RGBA32 puts alpha in the fourth byte whatever the byte order, so starting at 3 in steps
        // of 4 makes every pixel opaque.
        pixels.data()[i] = 255;
    }
    return pixels;
}

bool Screenshot::Save(SDL_Renderer* renderer, const std::filesystem::path& path) {
    const auto pixels = Capture(renderer);
    if (!pixels) {
        return false;
    }
    std::string error;
    if (!PngCodec::WriteFile(path, *pixels, error)) {
        Logger::LogError("Screenshot " + path.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace qw
