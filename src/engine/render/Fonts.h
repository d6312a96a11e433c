#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace qw {

// Open fonts by face and pixel size, loaded from resources/fonts/<face>.ttf
// on first use and kept until Clear().
class Fonts {
public:
    static constexpr const char* s_defaultFace = "NotoSans-Regular";

    // nullptr (logged once per face and size) when the face cannot be opened.
    static TTF_Font* Get(const std::string& face, int pixelSize);
    // Closes every font (before SDL_ttf shuts down).
    static void Clear();

private:
    static std::map<std::pair<std::string, int>, TTF_Font*> s_fonts;
};

}  // namespace qw
