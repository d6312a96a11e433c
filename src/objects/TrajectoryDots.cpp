/*
 * Draws the dot texture on the first call and shares that one texture with later callers.
 */
#include "objects/TrajectoryDots.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace qw {

std::shared_ptr<Texture> TrajectoryDots::Dots() {
    static const std::shared_ptr<Texture> texture = [] {
        constexpr int kHeight = 32;
        PixelBuffer pixels(kHeight * 2, kHeight);
        const PixelBuffer dot = PixelBuffer::SoftCircle(kHeight, Color::White(), 0.25f);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kHeight; ++x) {
                // The dot fills columns 16 to 47 of 64, so the 16 left over on each side join into
                // a gap of 32 when repeated.
                pixels.SetPixel(x + kHeight / 2, y, dot.GetPixel(x, y));
            }
        }
        auto t = Texture::Create(std::move(pixels), "TrajectoryDots");
        t->SetWrap(TextureWrap::Repeat);
        return t;
    }();
    return texture;
}

}  // namespace qw
