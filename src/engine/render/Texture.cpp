#include "engine/render/Texture.h"

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/render/PngCodec.h"

namespace qw {

Texture::Texture(PixelBuffer pixels, std::string name) : m_name(std::move(name)), m_pixels(std::move(pixels)) {}

Texture::~Texture() { Release(); }

std::shared_ptr<Texture> Texture::Create(PixelBuffer pixels, std::string name) {
    return std::make_shared<Texture>(std::move(pixels), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& resourcePath) {
    const auto bytes = Resources::Load(resourcePath);
    if (!bytes) {
        Logger::LogError("Texture " + resourcePath + ": no such resource");
        return nullptr;
    }
    std::string error;
    auto pixels = PngCodec::Decode(*bytes, error);
    if (!pixels) {
        Logger::LogError("Texture " + resourcePath + ": " + error);
        return nullptr;
    }
    return Create(std::move(*pixels), resourcePath);
}

void Texture::SetPixels(PixelBuffer pixels) {
    m_pixels = std::move(pixels);
    ++m_version;
}

bool Texture::isOpaque() const {
    if (m_opaqueVersion != m_version) {
        m_opaque = true;
        const uint8_t* p = m_pixels.data();
        for (size_t i = 3, n = static_cast<size_t>(m_pixels.pitch()) * m_pixels.height(); i < n && m_opaque; i += 4) {
            m_opaque = p[i] == 255;
        }
        m_opaqueVersion = m_version;
    }
    return m_opaque;
}

void Texture::Release() {
    // Once the renderer is gone SDL has freed its textures already.
    if (m_uploaded != nullptr && !m_uploadedAlive.expired()) {
        SDL_DestroyTexture(m_uploaded);
    }
    m_uploaded = nullptr;
    m_uploadedFor = nullptr;
    m_uploadedAlive.reset();
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive) {
    if (m_pixels.empty() || m_failedVersion == m_version) {
        return nullptr;
    }
    const bool sameRenderer = m_uploaded != nullptr && m_uploadedFor == renderer && !m_uploadedAlive.expired() &&
                              m_uploadedAlive.lock() == rendererAlive;
    if (sameRenderer && m_uploadedVersion == m_version) {
        return m_uploaded;
    }
    if (!sameRenderer || m_uploadedWidth != m_pixels.width() || m_uploadedHeight != m_pixels.height()) {
        Release();
        m_uploaded = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_pixels.width(),
                                       m_pixels.height());
        if (m_uploaded == nullptr) {
            Logger::LogError("Texture " + m_name + ": " + SDL_GetError());
            m_failedVersion = m_version;
            return nullptr;
        }
        m_uploadedFor = renderer;
        m_uploadedAlive = rendererAlive;
        m_uploadedWidth = m_pixels.width();
        m_uploadedHeight = m_pixels.height();
    }
    if (SDL_UpdateTexture(m_uploaded, nullptr, m_pixels.data(), m_pixels.pitch()) != 0) {
        Logger::LogError("Texture " + m_name + ": " + SDL_GetError());
        Release();
        m_failedVersion = m_version;
        return nullptr;
    }
    m_uploadedVersion = m_version;
    return m_uploaded;
}

}  // namespace qw
