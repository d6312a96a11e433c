#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace qw {

// RGBA pixels, 8 bits a channel in R, G, B, A byte order, rows top first.
// The game draws its own art in code; these helpers build the usual patterns.
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Fully transparent pixels.
    PixelBuffer(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    int pitch() const { return m_width * 4; }
    uint8_t* data() { return m_pixels.data(); }
    const uint8_t* data() const { return m_pixels.data(); }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);

    static PixelBuffer Solid(int width, int height, Color color);
    // From `from` at the top (or left) edge to `to` at the bottom (or right).
    static PixelBuffer Gradient(int width, int height, Color from, Color to, bool vertical = true);
    static PixelBuffer Checker(int width, int height, int cell, Color a, Color b);
    // Per-pixel value noise between a and b; the same seed gives the same pixels.
    static PixelBuffer Noise(int width, int height, Color a, Color b, uint32_t seed);
    // A filled circle touching the edges whose alpha falls off over the outer
    // `softness` fraction of the radius (0 = hard edge).
    static PixelBuffer SoftCircle(int size, Color color, float softness);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace qw
