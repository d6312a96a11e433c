#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// LZF (the published format) over ASCII text, through one fixed-size output
// buffer in both directions.
class Compress {
public:
    static constexpr size_t bufferSize = 512000;

    // Characters outside 7-bit ASCII become '?'. Empty when the compressed
    // form would not fit the buffer.
    static std::vector<uint8_t> CompressText(std::string_view text);
    // Empty when the data is malformed or would not fit the buffer. Bytes
    // above 127 read as '?'.
    static std::string DecompressText(const std::vector<uint8_t>& data);
};

}  // namespace qw
