/*
 * Makes SDL's window or in-memory surface together with the renderer that draws to it, and frees
 * them in reverse. Both factories fill a half-built object step by step and give it up on failure,
 * so the destructor has to cope with whichever parts exist. The headless path may also split its
 * surface into bands for several threads. The thread count comes from the cores the scheduler
 * allows.
 */
#include "engine/render/RenderTarget.h"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "engine/Logger.h"

namespace qw {

std::unique_ptr<RenderTarget> RenderTarget::OpenWindow(const std::string& title, int width, int height, bool vsync) {
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Logger::LogError(std::string("Window: video failed to start: ") + SDL_GetError());
        return nullptr;
    }
    // Set only once the subsystem has started, so the destructor's quit matches a successful init.
    // SDL counts these calls.
    target->m_ownsVideo = true;
    target->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (target->m_window == nullptr) {
        Logger::LogError(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    target->m_renderer = SDL_CreateRenderer(target->m_window, -1, flags);
    if (target->m_renderer == nullptr) {
        Logger::LogWarning(std::string("Window: no accelerated renderer, using software: ") + SDL_GetError());
        // Second try without acceleration; vsync is not asked for here, so pacing by the display
        // is not requested on this path.
        target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (target->m_renderer == nullptr) {
        Logger::LogError(std::string("Window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::OpenHeadless(int width, int height, int threads) {
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (target->m_surface == nullptr) {
        Logger::LogError(std::string("Headless target: no surface: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws into the surface without owning it, which is why both are kept and freed
    // separately.
    target->m_renderer = SDL_CreateSoftwareRenderer(target->m_surface);
    if (target->m_renderer == nullptr) {
        Logger::LogError(std::string("Headless target: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (threads <= 0) {
        threads = DefaultThreads();
    }
    if (threads > 1) {
        // Four threads, for example, share 8 bands. A single thread skips this and leaves m_bands
        // null.
        target->m_bands = RasterBands::Create(target->m_surface, threads * s_bandsPerThread, threads);
        if (target->m_bands == nullptr) {
            return nullptr;
        }
    }
    return target;
}

int RenderTarget::UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 asks for the caller's own mask: pinned to 2 of 16 cores, this gives 2.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// A cap of 0 or less is raised to 1, since std::clamp needs its low bound not above its high one.
// 12 cores with a cap of 8 give 8.
int RenderTarget::DefaultThreads(int cap) { return std::clamp(UsableCores(), 1, std::max(1, cap)); }

RenderTarget::~RenderTarget() {
    m_bands.reset();  // they draw into the surface
    // The renderer goes before the window or surface it draws on.
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
    if (m_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int RenderTarget::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int RenderTarget::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

void RenderTarget::Present() {
    if (m_window != nullptr) {
        SDL_RenderPresent(m_renderer);
    } else {
        // SDL queues draw calls; flushing runs them so that the surface holds the finished pixels.
        SDL_RenderFlush(m_renderer);
    }
}

}  // namespace qw
