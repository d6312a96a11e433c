/*
 * Converts between PNG data and PixelBuffer with libpng's simplified API, reporting failures as a
 * message in `error`. Both directions fill in a zeroed png_image first, and failures copy its
 * message out before releasing it.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>

namespace qw {

std::optional<PixelBuffer> PngCodec::Decode(const std::string& bytes, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Set between the two read calls, this makes libpng convert whatever the file holds to four
    // bytes a pixel, matching PixelBuffer's layout.
    image.format = PNG_FORMAT_RGBA;
    PixelBuffer pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, pixels.data(), pixels.pitch(), nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // A finished read has already released libpng's state, so only the failure paths free it.
    return pixels;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, const PixelBuffer& pixels, std::string& error) {
    if (pixels.empty()) {
        error = "no pixels to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width());
    image.height = static_cast<png_uint_32>(pixels.height());
    image.format = PNG_FORMAT_RGBA;
    // The 0 means the samples are already 8-bit, so no conversion is asked for.
    if (png_image_write_to_file(&image, path.string().c_str(), 0, pixels.data(), pixels.pitch(), nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace qw
