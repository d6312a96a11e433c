#include "objects/TouchItLookTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture.h"
#include "objects/TouchItMaterialLook.h"

namespace qw {

namespace {

struct Entry {
    TouchItMaterialLook look;
    std::shared_ptr<Texture> texture;
};

// By look name; looks of one name are told apart by what changes their pixels.
std::map<std::string, std::vector<Entry>>& Cache() {
    static std::map<std::string, std::vector<Entry>> cache;
    return cache;
}

bool SamePixels(const TouchItMaterialLook& a, const TouchItMaterialLook& b) {
    return a.Texture == b.Texture && a.BaseColor == b.BaseColor && a.PatternColor == b.PatternColor;
}

// Diagonal bands: every pattern tiles because the band period divides the size.
bool OnBand(int x, int y, int period, int width) { return ((x + y) % period + period) % period < width; }

}  // namespace

PixelBuffer TouchItLookTextures::Draw(const std::string& pattern, Color base, Color patternColor) {
    constexpr int n = s_size;
    if (pattern == "solid") {
        // A faint diagonal shading keeps large flat areas from reading as holes.
        PixelBuffer pixels(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float t = 0.15f * (0.5f + 0.5f * std::sin(static_cast<float>(x + y) * 2.0f * kPi / n));
                pixels.SetPixel(x, y, Color::Lerp(base, patternColor.WithAlpha(base.a), t));
            }
        }
        return pixels;
    }
    if (pattern == "noise") {
        return PixelBuffer::Noise(n, n, base, patternColor.WithAlpha(base.a), 0x51ED1u);
    }
    if (pattern == "checker") {
        return PixelBuffer::Checker(n, n, n / 2, base, Color::Lerp(base, patternColor, 0.6f));
    }
    PixelBuffer pixels = PixelBuffer::Solid(n, n, base);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (pattern == "stripes") {
                // Horizontal grain with a slight wave, like planks.
                const float wave = std::sin(static_cast<float>(x) * 2.0f * kPi / n) * 2.0f;
                const int row = static_cast<int>(std::lround(static_cast<float>(y) + wave));
                if (((row % 16) + 16) % 16 < 3) {
                    pixels.SetPixel(x, y, patternColor.WithAlpha(std::max(base.a, patternColor.a)));
                }
            } else if (pattern == "glass") {
                // Two thin glints over the tinted pane.
                if (OnBand(x, -y, n, 3) || OnBand(x + n / 3, -y, n, 1)) {
                    pixels.SetPixel(x, y, patternColor);
                }
            } else if (pattern == "hazard") {
                if (OnBand(x, y, n / 2, n / 4)) {
                    pixels.SetPixel(x, y, patternColor.WithAlpha(base.a));
                }
            } else if (pattern == "poles") {
                // A magnet's two poles: base colour on top, pattern colour below,
                // parted by a pale seam.
                const int seam = std::abs(2 * y - n);
                if (seam < n / 16) {
                    pixels.SetPixel(x, y, Color::Lerp(base, Color::White(), 0.7f));
                } else if (y < n / 2) {
                    pixels.SetPixel(x, y, patternColor.WithAlpha(base.a));
                }
            } else if (pattern == "rings") {
                // Rings around the middle of the tile, like field lines or a button's face.
                const float dx = static_cast<float>(x) - n / 2.0f + 0.5f;
                const float dy = static_cast<float>(y) - n / 2.0f + 0.5f;
                const int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy)) % (n / 4);
                if (ring < n / 16) {
                    pixels.SetPixel(x, y, patternColor);
                }
            } else if (pattern == "grid") {
                if (x % (n / 4) < 2 || y % (n / 4) < 2) {
                    pixels.SetPixel(x, y, patternColor);
                }
            } else if (pattern == "dots") {
                const int cx = x % (n / 4) - n / 8;
                const int cy = y % (n / 4) - n / 8;
                if (cx * cx + cy * cy < (n / 16) * (n / 16)) {
                    pixels.SetPixel(x, y, patternColor);
                }
            } else {
                throw std::invalid_argument("unknown texture pattern \"" + pattern + "\"");
            }
        }
    }
    return pixels;
}

std::shared_ptr<Texture> TouchItLookTextures::Get(const TouchItMaterialLook& look) {
    std::vector<Entry>& entries = Cache()[look.Name];
    for (const Entry& e : entries) {
        if (SamePixels(e.look, look)) {
            return e.texture;
        }
    }
    auto texture = Texture::Create(Draw(look.Texture, look.BaseColor, look.PatternColor), look.Name);
    texture->SetWrap(TextureWrap::Repeat);
    entries.push_back({look, texture});
    return texture;
}

void TouchItLookTextures::Clear() { Cache().clear(); }

}  // namespace qw
