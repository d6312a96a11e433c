#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qw {

// Open fonts by face and pixel size, loaded from resources/fonts/<face>.ttf
// (or .ttc) on first use and kept until Clear(). Behind every face stands
// the fallback chain of data/fonts.json: a character the face lacks is drawn
// with the first face of the chain that has it.
class Fonts {
public:
    static constexpr const char* s_defaultFace = "NotoSans-Regular";

    // nullptr (logged once per face and size) when the face cannot be opened.
    static TTF_Font* Get(const std::string& face, int pixelSize);
    // The faces a text set in `face` is drawn with: the face, then the
    // fallbacks (each once).
    static std::vector<std::string> ChainOf(const std::string& face);
    // The fallback faces, read from data/fonts.json on first use.
    static const std::vector<std::string>& Fallbacks();
    // Whether `face` has a glyph of its own for the code point.
    static bool Provides(const std::string& face, char32_t codePoint);
    // Closes every font (before SDL_ttf shuts down).
    static void Clear();

private:
    static std::map<std::pair<std::string, int>, TTF_Font*> s_fonts;
};

}  // namespace qw
