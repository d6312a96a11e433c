#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/TriangleFiller.h"

namespace qw {

// What happens to texture coordinates outside 0..1.
enum class TextureWrap { Clamp, Repeat };

// Pixels kept on the CPU and uploaded to an SDL_Texture the first time a
// renderer draws them (again whenever the pixels change), so game code can
// make textures before, or without, any renderer.
class Texture {
public:
    explicit Texture(PixelBuffer pixels, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(PixelBuffer pixels, std::string name = {});
    // A texture of `width` x `height` whose pixels `paint` makes only when
    // they are first needed (drawn or read), so pictures a run never shows
    // cost nothing; `paint` must make pixels of that size.
    static std::shared_ptr<Texture> CreatePainted(int width, int height, std::function<PixelBuffer()> paint,
                                                  std::string name = {});
    // A PNG under resources/; nullptr with a logged error when missing or broken.
    static std::shared_ptr<Texture> Load(const std::string& resourcePath);

    const std::string& name() const { return m_name; }
    int width() const { return m_paint ? m_paintedWidth : m_pixels.width(); }
    int height() const { return m_paint ? m_paintedHeight : m_pixels.height(); }
    const PixelBuffer& pixels() const {
        Realize();
        return m_pixels;
    }
    void SetPixels(PixelBuffer pixels);

    // Every pixel fully opaque (checked once per change of pixels).
    bool isOpaque() const;
    SDL_BlendMode blendMode() const { return m_blendMode; }
    void SetBlendMode(SDL_BlendMode mode) { m_blendMode = mode; }
    TextureWrap wrap() const { return m_wrap; }
    void SetWrap(TextureWrap wrap) { m_wrap = wrap; }

    // How a copy on a renderer is stored: its pixel format, and a colour
    // multiplied in beforehand. SDL's software renderer copies texels straight
    // only when the texture has the target's format and no tint is applied
    // while drawing.
    struct Look {
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        SDL_Color tint{255, 255, 255, 255};
    };

    // The SDL texture for `renderer` in `look`, created or refreshed as
    // needed; nullptr (logged) when SDL refuses or there are no pixels.
    // `rendererAlive` expires when the renderer goes, so a texture outliving
    // it never hands SDL a pointer it has already freed. Copies not asked for
    // in the last s_keepFrames frames are let go.
    SDL_Texture* Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive, const Look& look,
                        uint64_t frame);
    // The pixels in `look` as a software renderer holds them, for filling
    // triangles without SDL; no pixels when they cannot be made. They stay
    // valid until the pixels change or the look goes unused (as copies do).
    TriangleFiller::Texels Texels(const Look& look, uint64_t frame);
    // Copies held on renderers that are still alive.
    size_t uploadCount() const;

    static constexpr uint64_t s_keepFrames = 120;

private:
    struct Copy {
        std::weak_ptr<void> alive;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
        int width = 0;
        int height = 0;
    };

    static void Destroy(Copy& copy);
    void Prune(uint64_t frame);
    // The pixels in `look`, converted once for all renderers asking.
    const void* Staged(const Look& look, int& pitch, uint64_t frame);
    void Release();
    // Paints the pixels if they are still to be painted.
    void Realize() const;

    std::string m_name;
    mutable PixelBuffer m_pixels;
    mutable std::function<PixelBuffer()> m_paint;
    int m_paintedWidth = 0;
    int m_paintedHeight = 0;
    uint64_t m_version = 1;
    mutable uint64_t m_opaqueVersion = 0;
    mutable bool m_opaque = false;
    SDL_BlendMode m_blendMode = SDL_BLENDMODE_BLEND;
    TextureWrap m_wrap = TextureWrap::Clamp;

    // Keyed by renderer, format and tint (see KeyOf).
    struct Key {
        SDL_Renderer* renderer;
        uint64_t look;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.renderer) ^ std::hash<uint64_t>()(k.look * 0x9E3779B97F4A7C15ull);
        }
    };
    static Key KeyOf(SDL_Renderer* renderer, const Look& look);
    std::unordered_map<Key, Copy, KeyHash> m_copies;
    uint64_t m_prunedFrame = ~uint64_t{0};
    uint64_t m_failedVersion = 0;  // SDL refused these pixels: say so once
    struct Staging {
        std::vector<uint8_t> pixels;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };
    // Keyed by format and tint (KeyOf's look).
    std::unordered_map<uint64_t, Staging> m_staging;
};

}  // namespace qw
