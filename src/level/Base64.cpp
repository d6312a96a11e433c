/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, with each
 * group packed into one 24-bit value. Encode looks characters up in kAlphabet, and Decode uses the
 * reverse table built from it at compile time, so the two cannot disagree.
 */
#include "level/Base64.h"

#include <array>

#include "level/SectionFormatError.h"

namespace qw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) {
        // -1 marks a byte outside the alphabet. '=' keeps it too, which is how Decode refuses
        // padding in the wrong place.
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits. The single byte 77 gives the sextets 19 and 16, so
        // the text is "TQ==".
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            v |= uint32_t{bytes[i + 1]} << 8;
        }
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw SectionFormatError("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const size_t dataChars = text.size() - padding;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const size_t at = i + k;
            // Padding positions add zero bits, so the bytes of a short group still end up at the
            // top of v. "TQ==" gives 0x4D0000, of which only the first byte, 77, is kept.
            int sextet = 0;
            if (at < dataChars) {
                sextet = kDecode[static_cast<unsigned char>(text[at])];
                if (sextet < 0) {
                    throw SectionFormatError("Base64: invalid character at offset " + std::to_string(at));
                }
            }
            v = (v << 6) | static_cast<uint32_t>(sextet);
        }
        // Padding is at most two characters, so the last quantum still holds a byte.
        const size_t produce = i + 4 <= dataChars ? 3 : 3 - padding;
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (produce > 1) out.push_back(static_cast<uint8_t>(v >> 8));
        if (produce > 2) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

}  // namespace qw
