#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // Throws SectionFormatError on a length that is not a multiple of 4, a
    // character outside the alphabet or misplaced padding.
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace qw
