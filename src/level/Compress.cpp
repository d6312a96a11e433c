/*
 * Packs text with LZF and unpacks it again, reducing it to 7-bit ASCII in both directions. The
 * bufferSize limit applies to the compressed bytes on the way in and to the text on the way out.
 */
#include "level/Compress.h"

#include <climits>
#include <memory>

#include <lzf.h>

namespace qw {

namespace {
char ToAscii(char c) { return static_cast<unsigned char>(c) > 127 ? '?' : c; }
}  // namespace

std::vector<uint8_t> Compress::CompressText(std::string_view text) {
    if (text.empty() || text.size() > UINT_MAX) {
        return {};
    }
    std::string ascii(text);
    for (char& c : ascii) {
        c = ToAscii(c);
    }
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(bufferSize);
    const unsigned int length = lzf_compress(ascii.data(), static_cast<unsigned int>(ascii.size()), buffer.get(),
                                             static_cast<unsigned int>(bufferSize));
    // lzf_compress returns 0 when the output does not fit, which makes this an empty vector.
    return {buffer.get(), buffer.get() + length};
}

std::string Compress::DecompressText(const std::vector<uint8_t>& data) {
    // liblzf reads the first byte before looking at the length.
    if (data.empty() || data.size() > UINT_MAX) {
        return {};
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    const unsigned int length = lzf_decompress(data.data(), static_cast<unsigned int>(data.size()), buffer.get(),
                                               static_cast<unsigned int>(bufferSize));
    // A length of 0 is how lzf_decompress reports malformed or oversized data; the text is then
    // empty.
    std::string text(buffer.get(), length);
    for (char& c : text) {
        c = ToAscii(c);
    }
    return text;
}

}  // namespace qw
