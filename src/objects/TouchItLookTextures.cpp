#include "objects/TouchItLookTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

int Wrap(int v, int n) { return ((v % n) + n) % n; }

// A small hash of a cell, the same for every repeat of the tile.
float CellValue(int cx, int cy, int cells, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(Wrap(cx, cells)) * 73856093u ^ static_cast<uint32_t>(Wrap(cy, cells)) * 19349663u ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Smooth noise over cells of `cell` pixels that tiles over n pixels.
float ValueNoise(int x, int y, int n, int cell, uint32_t seed) {
    const int cells = n / cell;
    const float fx = static_cast<float>(x) / static_cast<float>(cell);
    const float fy = static_cast<float>(y) / static_cast<float>(cell);
    const int cx = static_cast<int>(std::floor(fx));
    const int cy = static_cast<int>(std::floor(fy));
    const float tx = (fx - static_cast<float>(cx)) * (fx - static_cast<float>(cx)) * (3.0f - 2.0f * (fx - static_cast<float>(cx)));
    const float ty = (fy - static_cast<float>(cy)) * (fy - static_cast<float>(cy)) * (3.0f - 2.0f * (fy - static_cast<float>(cy)));
    const float top = Lerp(CellValue(cx, cy, cells, seed), CellValue(cx + 1, cy, cells, seed), tx);
    const float bottom = Lerp(CellValue(cx, cy + 1, cells, seed), CellValue(cx + 1, cy + 1, cells, seed), tx);
    return Lerp(top, bottom, ty);
}

Color Shade(Color c, float amount) {
    // Positive lightens towards white, negative darkens towards black; alpha kept.
    const Color towards = amount >= 0.0f ? Color::White().WithAlpha(c.a) : Color::Black().WithAlpha(c.a);
    return Color::Lerp(c, towards, std::fabs(amount));
}

// Metal: riveted plates in staggered rows, a diagonal sheen across them.
PixelBuffer Plates(int n, Color base, Color seam) {
    PixelBuffer pixels(n, n);
    const int rowHeight = n / 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int row = y / rowHeight;
            const int px = Wrap(x + row * n / 2, n);  // staggered plates
            const int py = y % rowHeight;
            const float band = static_cast<float>(Wrap(x + y, n)) / static_cast<float>(n);
            const float sheen = std::max(0.0f, 1.0f - std::fabs(band - 0.3f) * 7.0f) * 0.45f +
                                std::max(0.0f, 1.0f - std::fabs(band - 0.45f) * 16.0f) * 0.25f;
            Color c = Shade(base, sheen - 0.08f * static_cast<float>(py) / static_cast<float>(rowHeight));
            if (px < 2 || py < 2) {
                c = seam.WithAlpha(base.a);  // the seam between plates
            } else if (px == 2 || py == 2) {
                c = Shade(base, 0.35f);  // the lit edge of the plate
            }
            // A bolt near each corner: a dark rim round a lit head.
            for (const int bx : {6, n - 6}) {
                for (const int by : {6, rowHeight - 5}) {
                    const int dx = px - bx;
                    const int dy = py - by;
                    const int d2 = dx * dx + dy * dy;
                    if (d2 <= 6) {
                        c = d2 <= 1 && dx <= 0 && dy <= 0 ? Shade(base, 0.8f) : Shade(seam.WithAlpha(base.a), 0.1f);
                    }
                }
            }
            pixels.SetPixel(x, y, c);
        }
    }
    return pixels;
}

// Rock: coarse blotches over fine grain, with dark pits and pale flecks.
PixelBuffer Rough(int n, Color base, Color dark) {
    PixelBuffer pixels(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float coarse = ValueNoise(x, y, n, 16, 0xB0C4u);
            const float medium = ValueNoise(x, y, n, 8, 0x7E11u);
            const float fine = CellValue(x, y, n, 0x3A9Fu);
            float t = 0.55f * coarse + 0.3f * medium + 0.15f * fine;
            Color c = Color::Lerp(Shade(base, 0.12f), dark.WithAlpha(base.a), std::clamp((t - 0.3f) * 1.6f, 0.0f, 1.0f));
            if (fine > 0.985f) {
                c = Shade(dark.WithAlpha(base.a), -0.45f);  // a pit
            } else if (fine < 0.012f) {
                c = Shade(base, 0.45f);  // a fleck
            }
            pixels.SetPixel(x, y, c);
        }
    }
    return pixels;
}

// Stone: heavy dressed blocks in courses, lit from the top left, with mortar.
PixelBuffer Blocks(int n, Color base, Color mortar) {
    PixelBuffer pixels(n, n);
    const int course = n / 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int row = y / course;
            const int bx = Wrap(x + row * n / 2, n);
            const int by = y % course;
            const float grain = (ValueNoise(x, y, n, 8, 0x5703u) - 0.5f) * 0.12f;
            Color c = Shade(base, grain);
            if (bx < 3 || by < 3) {
                c = mortar.WithAlpha(base.a);
            } else if (bx < 6 || by < 6) {
                c = Shade(base, 0.22f + grain);  // lit top and left faces
            } else if (bx >= n - 3 || by >= course - 3) {
                c = Shade(base, -0.3f + grain);  // shaded bottom and right faces
            }
            pixels.SetPixel(x, y, c);
        }
    }
    return pixels;
}

// Ice: a frosted, milky sheet with short bright streaks and hairline cracks.
PixelBuffer Ice(int n, Color base, Color glint) {
    PixelBuffer pixels(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float frost = ValueNoise(x, y, n, 16, 0x1CEu) * 0.55f + ValueNoise(x, y, n, 4, 0x2CEu) * 0.15f;
            Color c = Color::Lerp(base, glint.WithAlpha(base.a), frost);
            if (Wrap(y, n / 4) == 3 && Wrap(x + 2 * y, n) < n / 3) {
                c = Color::Lerp(c, glint.WithAlpha(base.a), 0.85f);  // a streak of shine
            }
            if (Wrap(x - y / 2, n) == n / 4 || Wrap(x + y, n) == n * 3 / 4) {
                c = Shade(base, -0.22f);  // a crack
            }
            pixels.SetPixel(x, y, c);
        }
    }
    return pixels;
}

// Rubber: rounded ribs that read as soft and springy.
PixelBuffer Ribs(int n, Color base, Color shadow) {
    PixelBuffer pixels(n, n);
    const int rib = n / 4;
    for (int y = 0; y < n; ++y) {
        const float phase = static_cast<float>(y % rib) / static_cast<float>(rib);
        const float light = std::sin(phase * kPi);  // bright in the middle of a rib
        for (int x = 0; x < n; ++x) {
            Color c = Color::Lerp(shadow.WithAlpha(base.a), base, light);
            if (phase > 0.2f && phase < 0.32f) {
                c = Shade(base, 0.35f);  // the highlight along each rib
            }
            pixels.SetPixel(x, y, c);
        }
    }
    return pixels;
}

// Hazard: bold warning bands, each edged in yellow, that no other look uses.
PixelBuffer Hazard(int n, Color base, Color band) {
    PixelBuffer pixels = PixelBuffer::Solid(n, n, base);
    const Color edge(1.0f, 0.85f, 0.1f, base.a);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int along = Wrap(x + y, n / 2);
            if (along < n / 4) {
                pixels.SetPixel(x, y, band.WithAlpha(base.a));
            } else if (along < n / 4 + 3 || along >= n / 2 - 3) {
                pixels.SetPixel(x, y, edge);
            }
        }
    }
    return pixels;
}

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
    if (pattern == "plates") {
        return Plates(n, base, patternColor);
    }
    if (pattern == "rough") {
        return Rough(n, base, patternColor);
    }
    if (pattern == "blocks") {
        return Blocks(n, base, patternColor);
    }
    if (pattern == "ice") {
        return Ice(n, base, patternColor);
    }
    if (pattern == "ribs") {
        return Ribs(n, base, patternColor);
    }
    if (pattern == "hazard") {
        return Hazard(n, base, patternColor);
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
    // Painted when first drawn: a level loads every material, shows a few.
    auto texture = Texture::CreatePainted(
        s_size, s_size,
        [pattern = look.Texture, base = look.BaseColor, mark = look.PatternColor] { return Draw(pattern, base, mark); },
        look.Name);
    texture->SetWrap(TextureWrap::Repeat);
    entries.push_back({look, texture});
    return texture;
}

void TouchItLookTextures::Clear() { Cache().clear(); }

}  // namespace qw
