#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/RasterBands.h"

namespace qw {

// Where frames go: a window with its renderer, or, for headless runs, a
// surface in memory drawn by SDL's software renderer (no display needed).
class RenderTarget {
public:
    // nullptr (logged) when no window or renderer can be made.
    static std::unique_ptr<RenderTarget> OpenWindow(const std::string& title, int width, int height, bool vsync);
    // `threads` fill the surface together (0: DefaultThreads(); 1:
    // everything on the calling thread).
    static std::unique_ptr<RenderTarget> OpenHeadless(int width, int height, int threads = 0);
    // One thread for each core this process may run on, at most `cap`.
    static int DefaultThreads(int cap = s_maxThreads);
    // Cores this process may run on (its affinity mask), at least 1.
    static int UsableCores();
    static constexpr int s_maxThreads = 8;
    // Bands per thread: more than one evens out bands that are busier than others.
    static constexpr int s_bandsPerThread = 2;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }
    // The headless target's pixels; nullptr for a window.
    SDL_Surface* surface() const { return m_surface; }
    bool headless() const { return m_window == nullptr; }
    // The headless surface's bands drawn in parallel; nullptr for a window or
    // a single thread.
    RasterBands* bands() const { return m_bands.get(); }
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
    std::unique_ptr<RasterBands> m_bands;
    bool m_ownsVideo = false;
};

}  // namespace qw
