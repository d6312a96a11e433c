#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextAlignment.h"

namespace qw {

// Draws text white on transparent pixels, line by line ("\n" breaks a
// line), with a face and its fallback chain (Fonts::ChainOf): every
// character is drawn with the first face of the chain that has it, and runs
// of one face are shaped together, so marks sit on their letters. Text comes
// in display order; right-to-left lines are already reordered.
class TextRaster {
public:
    struct Block {
        PixelBuffer pixels;
        // Height of one line of the main face, in pixels.
        float lineHeight = 0.0f;
    };

    // Empty pixels (logged) when the face cannot be opened.
    static Block Render(std::string_view text, const std::string& face, int pointSize, TextAlignment alignment);

    // The position in `chain` of the face each code point is drawn with, -1
    // where no face of the chain has it. Spaces, digits, punctuation and
    // marks stay with the face of the character before them when it has them.
    static std::vector<int> FacesOf(std::u32string_view line, const std::vector<std::string>& chain);
};

}  // namespace qw
