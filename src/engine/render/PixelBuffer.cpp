/*
 * Builds RGBA pixel patterns in memory: solid fills, gradients, checkers, noise and soft circles.
 * Each pattern function makes a cleared buffer, computes a colour for each pixel and stores it
 * through SetPixel or Fill, which turn float channels into bytes. The loops run over the buffer's
 * own clamped size, so a zero or negative size gives an empty buffer and no writes.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

// Rounds to the nearest byte instead of truncating: 0.5 gives 127.5, which becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// A small integer hash (one round of a well-mixed avalanche), so noise
// textures do not draw from the game's random sequence.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

// Negative sizes become 0 before the pixel count is computed; cast to size_t unclamped, they would
// turn into huge values. This relies on m_width and m_height being declared before m_pixels.
PixelBuffer::PixelBuffer(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0) {}

Color PixelBuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color::Clear();
    }
    // Widened to size_t before multiplying, so large buffers do not overflow int. In a buffer 10
    // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelBuffer::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void PixelBuffer::Fill(Color color) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        std::copy(rgba, rgba + 4, &m_pixels[i]);
    }
}

PixelBuffer PixelBuffer::Solid(int width, int height, Color color) {
    PixelBuffer out(width, height);
    out.Fill(color);
    return out;
}

PixelBuffer PixelBuffer::Gradient(int width, int height, Color from, Color to, bool vertical) {
    PixelBuffer out(width, height);
    // One less than the length, so the last row or column lands exactly on `to`: 5 rows give 0,
    // 0.25, 0.5, 0.75 and 1. At least 1, so a single row does not divide by zero.
    const int steps = std::max((vertical ? height : width) - 1, 1);
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            out.SetPixel(x, y, Color::Lerp(from, to, static_cast<float>(vertical ? y : x) / steps));
        }
    }
    return out;
}

PixelBuffer PixelBuffer::Checker(int width, int height, int cell, Color a, Color b) {
    PixelBuffer out(width, height);
    cell = std::max(cell, 1);
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            // With cells of 8, pixel (9, 3) lies in cell (1, 0), whose odd sum picks b.
            out.SetPixel(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
        }
    }
    return out;
}

PixelBuffer PixelBuffer::Noise(int width, int height, Color a, Color b, uint32_t seed) {
    PixelBuffer out(width, height);
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            // y is multiplied before x is mixed in, so (x, y) and (y, x) do not hash alike.
            const uint32_t h = Hash(seed * 0x9e3779b9U ^ Hash(static_cast<uint32_t>(y) * 0x85ebca6bU ^ static_cast<uint32_t>(x)));
            out.SetPixel(x, y, Color::Lerp(a, b, static_cast<float>(h & 0xffffU) / 65535.0f));
        }
    }
    return out;
}

PixelBuffer PixelBuffer::SoftCircle(int size, Color color, float softness) {
    PixelBuffer out(size, size);
    const float radius = size * 0.5f;
    const float edge = std::max(Clamp01(softness) * radius, 0.5f);  // half a pixel keeps a hard edge smooth
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // For size 8 and softness 0.5, radius is 4 and edge 2: a pixel centre 3 from the
            // middle gets half the alpha, and within 2 it is full.
            const float alpha = Clamp01((radius - d) / edge);
            out.SetPixel(x, y, color.WithAlpha(color.a * alpha));
        }
    }
    return out;
}

}  // namespace qw
