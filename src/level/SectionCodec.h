#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "level/TouchItLevel.h"

namespace qw {

// The stored form of a section: Base64 of LZF of the compact JSON text.
class SectionCodec {
public:
    struct Encoded {
        std::string text;  // the Base64 text to store
        size_t compressedBytes = 0;
        size_t jsonChars = 0;
    };

    // Throws SectionFormatError naming the step that failed: Base64, LZF or
    // the JSON member.
    static TouchItLevel Decode(std::string_view storedText);
    // Throws SectionFormatError for a record the buffer cannot hold in either
    // direction, so nothing unreadable is ever stored.
    static Encoded Encode(const TouchItLevel& level);

    // Spaces back to plus signs, trimmed, padded to a multiple of 4.
    static std::string Normalize(std::string_view storedText);
};

}  // namespace qw
