#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelBuffer.h"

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
    // A PNG under resources/; nullptr with a logged error when missing or broken.
    static std::shared_ptr<Texture> Load(const std::string& resourcePath);

    const std::string& name() const { return m_name; }
    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    const PixelBuffer& pixels() const { return m_pixels; }
    void SetPixels(PixelBuffer pixels);

    // Every pixel fully opaque (checked once per change of pixels).
    bool isOpaque() const;
    SDL_BlendMode blendMode() const { return m_blendMode; }
    void SetBlendMode(SDL_BlendMode mode) { m_blendMode = mode; }
    TextureWrap wrap() const { return m_wrap; }
    void SetWrap(TextureWrap wrap) { m_wrap = wrap; }

    // The SDL texture for `renderer`, created or refreshed as needed; nullptr
    // (logged) when SDL refuses or there are no pixels. `rendererAlive`
    // expires when the renderer goes, so a texture outliving it never hands
    // SDL a pointer it has already freed.
    SDL_Texture* Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive);

private:
    void Release();

    std::string m_name;
    PixelBuffer m_pixels;
    uint64_t m_version = 1;
    mutable uint64_t m_opaqueVersion = 0;
    mutable bool m_opaque = false;
    SDL_BlendMode m_blendMode = SDL_BLENDMODE_BLEND;
    TextureWrap m_wrap = TextureWrap::Clamp;

    SDL_Texture* m_uploaded = nullptr;
    SDL_Renderer* m_uploadedFor = nullptr;
    std::weak_ptr<void> m_uploadedAlive;
    uint64_t m_uploadedVersion = 0;
    uint64_t m_failedVersion = 0;  // SDL refused these pixels: say so once
    int m_uploadedWidth = 0;
    int m_uploadedHeight = 0;
};

}  // namespace qw
