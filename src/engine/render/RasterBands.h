#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/render/WorkerPool.h"

namespace qw {

// A surface cut into horizontal bands that SDL's software renderer can fill
// at the same time: each band is a surface over the same pixel rows with a
// renderer of its own, whose viewport starts at the top of the whole surface
// so every band takes the same coordinates and rounds them the same way.
class RasterBands {
public:
    struct Band {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        // Expires with the renderer; textures uploaded to it check it.
        std::shared_ptr<void> alive;
        int top = 0;     // first row, in the whole surface
        int bottom = 0;  // one past the last row
    };

    // `threads` workers (the caller among them) over `bands` bands, at most
    // one per row; nullptr (logged) when SDL cannot make them. `target` must
    // outlive the bands.
    static std::unique_ptr<RasterBands> Create(SDL_Surface* target, int bands, int threads);
    ~RasterBands();
    RasterBands(const RasterBands&) = delete;
    RasterBands& operator=(const RasterBands&) = delete;

    std::span<const Band> bands() const { return m_bands; }
    int threads() const { return m_pool.threads(); }
    std::vector<clockid_t> cpuClocks() { return m_pool.cpuClocks(); }
    // Runs task(band index) for every band, spread over the threads.
    void ForEachBand(const std::function<void(int)>& task) { m_pool.Run(static_cast<int>(m_bands.size()), task); }

private:
    explicit RasterBands(int threads) : m_pool(threads) {}

    std::vector<Band> m_bands;
    WorkerPool m_pool;
};

}  // namespace qw
