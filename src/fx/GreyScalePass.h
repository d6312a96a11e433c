#pragma once

#include <SDL.h>

#include <vector>

namespace qw {

class RenderTarget;

// The greyscale look, applied to a finished frame before it is shown. A
// headless target's pixels are converted where they lie; a window's frame is
// read back, converted and drawn over itself from a streaming texture. SDL's
// renderers have no shaders, and blending alone cannot take a colour's
// luminance, so an overlay could only tint the frame, never desaturate it.
class GreyScalePass {
public:
    GreyScalePass() = default;
    ~GreyScalePass();
    GreyScalePass(const GreyScalePass&) = delete;
    GreyScalePass& operator=(const GreyScalePass&) = delete;

    // Moves every pixel of a 32-bit surface `blend` (0..1) of the way to its
    // luminance. Other depths are left alone (false).
    static bool Apply(SDL_Surface& surface, float blend);
    // The frame drawn so far on `target`; nothing for a blend of 0.
    bool Apply(RenderTarget& target, float blend);
    // Through the renderer: read back, convert, draw over. False (logged)
    // when SDL refuses a step.
    bool Apply(SDL_Renderer* renderer, float blend);

private:
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureOwner = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<Uint32> m_pixels;
};

}  // namespace qw
