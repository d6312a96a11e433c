/*
 * Holds pixels on the CPU and hands them out in the format and tint a renderer asks for, either as
 * an SDL texture (Upload) or as plain memory (Texels). Both get their bytes from Staged, which
 * converts once per look and caches the result. A version number ties the caches together:
 * SetPixels raises it, and whatever was made for another version is made again on the next
 * request. Code that reads m_pixels calls Realize first, since a painted texture starts without
 * any.
 */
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

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height, std::function<PixelBuffer()> paint,
                                               std::string name) {
    // Until Realize runs the buffer is empty, and width() and height() answer from the painted
    // size instead.
    auto texture = std::make_shared<Texture>(PixelBuffer(), std::move(name));
    texture->m_paint = std::move(paint);
    texture->m_paintedWidth = width;
    texture->m_paintedHeight = height;
    return texture;
}

void Texture::Realize() const {
    if (m_paint) {
        m_pixels = m_paint();
        // Clearing the function makes this a one-time step and switches width() and height() over
        // to the real buffer.
        m_paint = nullptr;
    }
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
    // A paint function still waiting would otherwise overwrite these pixels at the next Realize.
    m_paint = nullptr;
    m_pixels = std::move(pixels);
    // Outdates the copies, the staged pixels, the opacity result and a remembered upload failure
    // in one step.
    ++m_version;
}

bool Texture::isOpaque() const {
    if (m_opaqueVersion != m_version) {
        m_opaque = true;
        Realize();
        const uint8_t* p = m_pixels.data();
        // Starts at byte 3 and steps by 4 to visit only alpha, stopping at the first value below
        // 255. A texture without pixels counts as opaque.
        for (size_t i = 3, n = static_cast<size_t>(m_pixels.pitch()) * m_pixels.height(); i < n && m_opaque; i += 4) {
            m_opaque = p[i] == 255;
        }
        m_opaqueVersion = m_version;
    }
    return m_opaque;
}

namespace {

bool Untinted(const SDL_Color& tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

}  // namespace

Texture::Key Texture::KeyOf(SDL_Renderer* renderer, const Look& look) {
    // Packs the look into 64 bits, format above and tint below: a tint of 255, 128, 0, 255 becomes
    // 0xFF8000FF in the low half.
    const uint32_t tint = static_cast<uint32_t>(look.tint.r) << 24 | static_cast<uint32_t>(look.tint.g) << 16 |
                          static_cast<uint32_t>(look.tint.b) << 8 | look.tint.a;
    return {renderer, static_cast<uint64_t>(look.format) << 32 | tint};
}

void Texture::Destroy(Copy& copy) {
    // Once the renderer is gone SDL has freed its textures already.
    if (copy.texture != nullptr && !copy.alive.expired()) {
        SDL_DestroyTexture(copy.texture);
    }
    // The entry itself stays in the map; Upload relies on the null to create a new texture in it.
    copy.texture = nullptr;
}

void Texture::Release() {
    for (auto& [key, copy] : m_copies) {
        Destroy(copy);
    }
    m_copies.clear();
}

size_t Texture::uploadCount() const {
    size_t count = 0;
    for (const auto& [key, copy] : m_copies) {
        count += copy.alive.expired() ? 0 : 1;
    }
    return count;
}

void Texture::Prune(uint64_t frame) {
    // Copies on renderers that are gone, and looks nobody asked for lately.
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        Copy& copy = it->second;
        // A copy last used in frame 10 is kept through frame 130 and goes in frame 131.
        if (copy.alive.expired() || copy.lastFrame + s_keepFrames < frame) {
            Destroy(copy);
            it = m_copies.erase(it);
        } else {
            ++it;
        }
    }
    // Uploading touches staged pixels only when a copy has to be filled, so they can age out while
    // the copy made from them stays in use.
    for (auto it = m_staging.begin(); it != m_staging.end();) {
        it = it->second.lastFrame + s_keepFrames < frame ? m_staging.erase(it) : std::next(it);
    }
    m_prunedFrame = frame;
}

const void* Texture::Staged(const Look& look, int& pitch, uint64_t frame) {
    Realize();
    // The stored pixels already have this look, so they are returned directly, without a staging
    // entry.
    if (look.format == SDL_PIXELFORMAT_RGBA32 && Untinted(look.tint)) {
        pitch = m_pixels.pitch();
        return m_pixels.data();
    }
    const int bytesPerPixel = SDL_BYTESPERPIXEL(look.format);
    pitch = m_pixels.width() * bytesPerPixel;
    // Staged pixels do not depend on the renderer, so only the look part of the key is used. A new
    // entry has version 0, which never equals m_version on first use, as that starts at 1.
    Staging& staging = m_staging[KeyOf(nullptr, look).look];
    staging.lastFrame = frame;
    if (staging.version == m_version) {
        return staging.pixels.data();
    }
    // The same sums SDL's software renderer does when it tints while drawing,
    // so a tinted copy draws exactly the pixels tinting on the fly would.
    std::vector<uint8_t> tinted(m_pixels.data(), m_pixels.data() + static_cast<size_t>(m_pixels.pitch()) * m_pixels.height());
    const uint8_t tint[4] = {look.tint.r, look.tint.g, look.tint.b, look.tint.a};
    for (size_t i = 0; i < tinted.size(); ++i) {
        // Channels are scaled in integers and rounded down: 200 with a tint of 128 gives 25600 /
        // 255 = 100.
        tinted[i] = static_cast<uint8_t>(tinted[i] * tint[i % 4] / 255);
    }
    staging.pixels.resize(static_cast<size_t>(pitch) * m_pixels.height());
    if (SDL_ConvertPixels(m_pixels.width(), m_pixels.height(), SDL_PIXELFORMAT_RGBA32, tinted.data(), m_pixels.pitch(),
                          look.format, staging.pixels.data(), pitch) != 0) {
        // Marks the entry as unfilled, so the next request converts again instead of returning
        // unfinished pixels.
        staging.version = 0;
        return nullptr;
    }
    staging.version = m_version;
    return staging.pixels.data();
}

TriangleFiller::Texels Texture::Texels(const Look& look, uint64_t frame) {
    Realize();
    // Only formats of four bytes per pixel are offered; callers get empty Texels for others.
    if (m_pixels.empty() || SDL_BYTESPERPIXEL(look.format) != 4) {
        return {};
    }
    if (m_prunedFrame != frame) {
        Prune(frame);
    }
    TriangleFiller::Texels texels;
    texels.pixels = static_cast<const uint8_t*>(Staged(look, texels.pitch, frame));
    if (texels.pixels == nullptr) {
        return {};
    }
    texels.width = m_pixels.width();
    texels.height = m_pixels.height();
    texels.rgba = look.format == SDL_PIXELFORMAT_RGBA32;
    return texels;
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive, const Look& look,
                             uint64_t frame) {
    Realize();
    // After a failure nothing is tried again, for any renderer or look, until SetPixels raises the
    // version. This keeps the log from filling up every frame.
    if (m_pixels.empty() || m_failedVersion == m_version) {
        return nullptr;
    }
    // Prunes once per frame, and before the lookup below, so the iterator and pointer taken from
    // m_copies are not erased underneath it.
    if (m_prunedFrame != frame) {
        Prune(frame);
    }
    const Key key = KeyOf(renderer, look);
    auto it = m_copies.find(key);
    // A renderer made where a freed one was is not the one the copy was made on.
    if (it != m_copies.end() && (it->second.alive.owner_before(rendererAlive) ||
                                 rendererAlive.owner_before(it->second.alive) || it->second.alive.expired())) {
        Destroy(it->second);
        m_copies.erase(it);
        it = m_copies.end();
    }
    Copy* found = it != m_copies.end() ? &it->second : nullptr;
    if (found != nullptr && found->version == m_version) {
        found->lastFrame = frame;
        return found->texture;
    }
    auto fail = [&]() -> SDL_Texture* {
        Logger::LogError("Texture " + m_name + ": " + SDL_GetError());
        m_failedVersion = m_version;
        Release();
        return nullptr;
    };
    // SDL textures cannot be resized. Destroying this one leaves it null, and the block below
    // creates another with the new size.
    if (found != nullptr && (found->width != m_pixels.width() || found->height != m_pixels.height())) {
        Destroy(*found);
    }
    if (found == nullptr) {
        // References into an unordered_map survive later insertions, so `found` stays valid.
        found = &m_copies.emplace(key, Copy{rendererAlive}).first->second;
    }
    if (found->texture == nullptr) {
        found->texture = SDL_CreateTexture(renderer, look.format, SDL_TEXTUREACCESS_STATIC, m_pixels.width(), m_pixels.height());
        if (found->texture == nullptr) {
            return fail();
        }
        found->width = m_pixels.width();
        found->height = m_pixels.height();
    }
    int pitch = 0;
    const void* pixels = Staged(look, pitch, frame);
    if (pixels == nullptr || SDL_UpdateTexture(found->texture, nullptr, pixels, pitch) != 0) {
        return fail();
    }
    // Set only after the update succeeded, so a copy counts as current only when it holds the
    // current pixels.
    found->version = m_version;
    found->lastFrame = frame;
    return found->texture;
}

}  // namespace qw
