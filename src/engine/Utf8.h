#pragma once

#include <string>
#include <string_view>

namespace qw {

// UTF-8 to code points and back. A malformed byte decodes as U+FFFD, so
// broken text shows where it broke instead of vanishing.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace qw
