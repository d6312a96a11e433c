#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace qw {

// Where frames go: a window with its renderer, or, for headless runs, a
// surface in memory drawn by SDL's software renderer (no display needed).
class RenderTarget {
public:
    // nullptr (logged) when no window or renderer can be made.
    static std::unique_ptr<RenderTarget> OpenWindow(const std::string& title, int width, int height, bool vsync);
    static std::unique_ptr<RenderTarget> OpenHeadless(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }
    // The headless target's pixels; nullptr for a window.
    SDL_Surface* surface() const { return m_surface; }
    bool headless() const { return m_window == nullptr; }
    // Output size in pixels.
    int width() const;
    int height() const;

    // Shows the frame (a window) or finishes drawing it (headless).
    void Present();

private:
    RenderTarget() = default;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_ownsVideo = false;
};

}  // namespace qw
